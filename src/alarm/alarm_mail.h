#pragma once

#include "platform/mail.h"

#include <QDateTime>

// What all of the alarm's mails have in common.
namespace lumivesta {

/// How long the server is given for a mail without attachments.
inline constexpr std::chrono::seconds NoticeDeadline{30};

/// A mail from the stored sender through the stored server; nothing while those settings are incomplete.
std::optional<Mail> alarmMail(const QByteArray& subject, const QString& body, const QStringList& recipients);

/// A moment as the mails write it.
QString mailStamp(const QDateTime& time);

}  // namespace lumivesta
