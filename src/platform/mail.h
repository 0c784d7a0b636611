#pragma once

#include <QObject>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

namespace lumivesta {

struct MailServer {
    struct Login {
        QString user;
        QString password;
    };

    QString host;
    int port = 0;
    /// TLS from the first byte on port 465 and STARTTLS on any other, with a verified certificate, or no mail at all.
    bool secure = false;
    std::optional<Login> login;
};

struct Mail {
    struct Attachment {
        QString name;  ///< none for a part that is shown in the mail, and named nowhere
        QByteArray mimeType;
        QByteArray content;
    };

    MailServer server;
    QString from;
    QStringList to;
    QByteArray subject;  ///< one line of ASCII, like `mailer`
    QByteArray mailer;
    QString body;
    QList<Attachment> attachments;
};

/// Sends on a thread of its own, and tells `done` whether the server took the mail for at least one recipient.
/// It is called once, later, from the main loop; never if `owner` dies first, which also breaks the sending off.
/// An address with a line break in it is left out, and without a sender or a recipient no server is called.
void sendMail(const Mail& mail, std::chrono::milliseconds deadline, QObject* owner,
              std::function<void(bool taken)> done = {});

}  // namespace lumivesta
