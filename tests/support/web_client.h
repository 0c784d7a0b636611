#pragma once

#include "support/basics.h"

#include <QTcpSocket>

namespace lumivesta {

/// The address from which a test calls the web interface, unless it chooses another.
inline constexpr const char* PhoneAddress = "10.99.0.50";

struct WebReply {
    int status = 0;  ///< 0 when no head came
    QByteArray head;
    QByteArray body;

    /// Empty when there is no such header.
    QByteArray header(const QByteArray& name) const;
    /// The header line with which a browser would send back the cookie that this reply sets.
    QByteArray cookieLine() const;
};

/// A caller of the web interface on a raw socket, on port 8080: at 10.99.0.1, or at ::1 from an IPv6 address, unless
/// it is given the address to call.
class WebClient {
public:
    explicit WebClient(const QString& from = PhoneAddress);
    WebClient(const QString& from, const QHostAddress& server);

    void send(const QByteArray& bytes);
    /// Each header line ends with "\r\n".
    void sendGet(const QByteArray& target, const QByteArray& headerLines = {});

    /// Waits for one reply: until its announced length has come, or the server has closed the connection.
    WebReply reply();
    bool isClosed() const { return socket.state() == QAbstractSocket::UnconnectedState; }

    QTcpSocket socket;
};

WebReply webGet(const QByteArray& target, const QByteArray& headerLines = {}, const QString& from = PhoneAddress);
WebReply webPost(const QByteArray& target, const QByteArray& form, const QByteArray& headerLines = {},
                 const QString& from = PhoneAddress);

/// For bytes, which gmock's HasSubstr does not take.
MATCHER_P(Holds, text, "")
{
    return arg.contains(text);
}

}  // namespace lumivesta
