#include "support/http_peer.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace lumivesta {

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

QUrl HttpPeer::url(const QString& path) const
{
    return {"http://" + serverAddress().toString() + ':' + QString::number(serverPort()) + path};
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
