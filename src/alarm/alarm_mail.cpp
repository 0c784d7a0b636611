#include "alarm/alarm_mail.h"

#include "alarm/alarm_records.h"
#include "core/version.h"

namespace lumivesta {

std::optional<Mail> alarmMail(const QByteArray& subject, const QString& body, const QStringList& recipients)
{
    const MailSettings settings = mailSettings();
    if (!settings.isComplete())
        return std::nullopt;

    MailServer server{settings.server(), toInteger(leadingNumber(settings.port())), settings.isSecure()};
    if (settings.logsIn())
        server.login = {settings.user(), settings.password()};
    return Mail{.server = server,
                .from = settings.sender(),
                .to = recipients,
                .subject = subject,
                .mailer = getLumivestaVersion().remove(u'™').toUtf8(),
                .body = body};
}

QString mailStamp(const QDateTime& time)
{
    return time.toString(u"yyyy-MM-dd @ HH:mm.ss");
}

}  // namespace lumivesta
