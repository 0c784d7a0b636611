#include "support/mail_peer.h"

#include "alarm/alarm_records.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

namespace lumivesta {

MailPeer::MailPeer()
{
    EXPECT_TRUE(listen(QHostAddress("10.99.0.25")));
    connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
        ++connections;
        QTcpSocket* socket = nextPendingConnection();
        socket->write("220 ready\r\n");
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, message = Message(), inData = false]() mutable {
            while (socket->canReadLine()) {
                const QByteArray reply = answer(socket->readLine(), message, inData);
                if (reply.isEmpty() && !inData)
                    m_waiting << socket;
                socket->write(reply);
            }
        });
    });
}

void MailPeer::enterInAlarmDocument() const
{
    mailSettings().setServer(serverAddress().toString());
    mailSettings().setPort(QString::number(serverPort()));
    mailSettings().setSender("house@example.org");
}

void MailPeer::answerWaiting(const QByteArray& late)
{
    verdict = late;
    for (const QPointer<QTcpSocket>& socket : std::exchange(m_waiting, {})) {
        if (socket)
            socket->write(verdict);
    }
}

QByteArray MailPeer::answer(const QByteArray& line, Message& message, bool& inData)
{
    if (inData && line == ".\r\n") {
        inData = false;
        messages << std::exchange(message, {});
        return verdict;
    }
    if (inData) {
        message.data += line.startsWith('.') ? line.sliced(1) : line;
        return {};
    }
    if (line.startsWith("RCPT TO:")) {
        if (line.contains("refused"))
            return "550 unknown\r\n";
        message.recipients << line.sliced(8).trimmed();
    }
    inData = line == "DATA\r\n";
    return inData ? "354 go on\r\n" : line == "QUIT\r\n" ? "221 bye\r\n" : "250 ok\r\n";
}

}  // namespace lumivesta
