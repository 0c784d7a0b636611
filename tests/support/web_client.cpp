#include "support/web_client.h"

namespace lumivesta {

QByteArray WebReply::header(const QByteArray& name) const
{
    for (const QByteArray& line : head.split('\n')) {
        if (line.startsWith(name + ": "))
            return line.mid(name.size() + 2).trimmed();
    }
    return {};
}

QByteArray WebReply::cookieLine() const
{
    return "Cookie: " + header("Set-Cookie").split(';').first() + "\r\n";
}

namespace {

QHostAddress serverFor(const QString& from)
{
    return QHostAddress(QHostAddress(from).protocol() == QAbstractSocket::IPv6Protocol ? "::1" : "10.99.0.1");
}

}  // namespace

WebClient::WebClient(const QString& from) : WebClient(from, serverFor(from)) {}

WebClient::WebClient(const QString& from, const QHostAddress& server)
{
    EXPECT_TRUE(socket.bind(QHostAddress(from)));
    socket.connectToHost(server, 8080);
    socket.waitForConnected();
}

void WebClient::send(const QByteArray& bytes)
{
    socket.write(bytes);
    socket.flush();
}

void WebClient::sendGet(const QByteArray& target, const QByteArray& headerLines)
{
    send("GET " + target + " HTTP/1.1\r\nHost: 10.99.0.1:8080\r\n" + headerLines + "\r\n");
}

WebReply WebClient::reply()
{
    WebReply reply;
    const auto isWhole = [&] {
        if (socket.bytesAvailable() > 0)
            reply.body += socket.readAll();
        if (const qsizetype end = reply.body.indexOf("\r\n\r\n"); reply.head.isEmpty() && end >= 0) {
            reply.head = reply.body.first(end + 4);
            reply.body.remove(0, end + 4);
            reply.status = reply.head.split(' ').value(1).toInt();
        }
        const QByteArray length = reply.header("Content-Length");
        return isClosed() || (!length.isEmpty() && reply.body.size() >= length.toLongLong());
    };
    EXPECT_TRUE(eventually(isWhole, 30s)) << "The server neither finished its reply nor closed the connection";
    return reply;
}

WebReply webGet(const QByteArray& target, const QByteArray& headerLines, const QString& from)
{
    WebClient client(from);
    client.sendGet(target, headerLines);
    return client.reply();
}

WebReply webPost(const QByteArray& target, const QByteArray& form, const QByteArray& headerLines, const QString& from)
{
    WebClient client(from);
    client.send("POST " + target + " HTTP/1.1\r\nContent-Length: " + QByteArray::number(form.size()) + "\r\n" +
                headerLines + "\r\n" + form);
    return client.reply();
}

}  // namespace lumivesta
