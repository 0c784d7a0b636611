#include "support/http_peer.h"

#include "support/basics.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSslKey>
#include <QTemporaryDir>

namespace lumivesta {

namespace {

/// A key and a certificate for it, made once for each test program.
QSslConfiguration selfSigned()
{
    static const QSslConfiguration configuration = [] {
        const QTemporaryDir folder;
        const QString key = folder.filePath("key.pem");
        const QString certificate = folder.filePath("certificate.pem");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                                  "-subj", "/CN=peer", "-days", "2", "-keyout", key, "-out", certificate});
        EXPECT_TRUE(openssl.waitForFinished() && openssl.exitCode() == 0) << openssl.readAllStandardError().data();
        QSslConfiguration result = QSslConfiguration::defaultConfiguration();
        result.setLocalCertificate(QSslCertificate(fileBytes(certificate)));
        result.setPrivateKey(QSslKey(fileBytes(key), QSsl::Ec));
        return result;
    }();
    return configuration;
}

}  // namespace

void HttpPeer::Request::answer(int status, const QByteArray& content, const QByteArray& extraHeaderLines) const
{
    socket->write("HTTP/1.1 " + QByteArray::number(status) + " Status\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(content.size()) + "\r\n" + extraHeaderLines + "\r\n" + content);
    socket->disconnectFromHost();
}

HttpPeer::HttpPeer(std::function<void(const Request&)> handler, const QString& address, int port)
    : handle(std::move(handler))
{
    EXPECT_TRUE(listen(QHostAddress(address), port));
    connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
        QTcpSocket* socket = nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    });
}

void HttpPeer::encrypt()
{
    setSslConfiguration(selfSigned());
    m_encrypted = true;
}

void HttpPeer::incomingConnection(qintptr socket)
{
    // A plain peer skips the handshake that its base class would start.
    if (m_encrypted)
        QSslServer::incomingConnection(socket);
    else
        QTcpServer::incomingConnection(socket);  // NOLINT(bugprone-parent-virtual-call)
}

QUrl HttpPeer::url(const QString& path) const
{
    return {(m_encrypted ? "https://" : "http://") + serverAddress().toString() + ':' + QString::number(serverPort()) +
            path};
}

HttpPeer::Request HttpPeer::request(const QByteArray& path) const
{
    const auto found = std::ranges::find(requests, path, &Request::path);
    return found == requests.end() ? Request{.socket = nullptr} : *found;
}

void HttpPeer::read(QTcpSocket* socket)
{
    static const QRegularExpression lengthLine(R"((?i)\ncontent-length: *(\d+))");
    const QByteArray bytes = socket->peek(socket->bytesAvailable());
    const qsizetype headSize = bytes.indexOf("\r\n\r\n") + 4;
    const int bodySize = lengthLine.match(bytes.left(headSize)).captured(1).toInt();
    if (headSize < 4 || bytes.size() < headSize + bodySize)
        return;
    const QByteArrayList words = bytes.split(' ');
    const Request request{words.value(0), words.value(1), socket->read(headSize), socket->read(bodySize), socket};
    requests << request;
    handle(request);
}

}  // namespace lumivesta
