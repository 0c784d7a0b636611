#pragma once

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace lumivesta {

/// A plain SMTP server on a real socket. It refuses every recipient whose address holds "refused".
class MailPeer : public QTcpServer {
public:
    struct Message {
        QByteArrayList recipients;
        QByteArray data;

        /// The data without the soft line breaks of its text part.
        QByteArray text() const { return QByteArray(data).replace("=\r\n", ""); }
    };

    MailPeer();

    /// Makes this the server of the alarm's mails.
    void enterInAlarmDocument() const;

    /// The reply to a whole message; the empty one leaves the sender waiting.
    QByteArray verdict = "250 taken\r\n";
    /// Gives the senders that wait the verdict, and every later one too.
    void answerWaiting(const QByteArray& late);
    QList<Message> messages;
    int connections = 0;

private:
    QList<QPointer<QTcpSocket>> m_waiting;

    /// The reply to one line.
    QByteArray answer(const QByteArray& line, Message& message, bool& inData);
};

}  // namespace lumivesta
