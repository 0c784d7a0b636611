#pragma once

#include <QSslServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>

namespace lumivesta {

/// An HTTP server on a real socket that plays an outside party: a news host, a bridge, a camera.
class HttpPeer : public QSslServer {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray head;
        QByteArray body;
        QTcpSocket* socket;  ///< for a reply that is slow, endless or broken

        void answer(int status, const QByteArray& content, const QByteArray& extraHeaderLines = {}) const;
    };

    /// The handler may also leave a request unanswered.
    explicit HttpPeer(std::function<void(const Request&)> handler, const QString& address = "10.99.0.2", int port = 0);

    /// Answers over TLS from now on, with a self-signed certificate that nobody trusts.
    void encrypt();

    QUrl url(const QString& path = "/") const;

    std::function<void(const Request&)> handle;
    QList<Request> requests;

    /// The first request for the path; one with an empty head when there was none.
    Request request(const QByteArray& path) const;

protected:
    void incomingConnection(qintptr socket) override;

private:
    void read(QTcpSocket* socket);

    bool m_encrypted = false;
};

}  // namespace lumivesta
