#include "web/access_log.h"

#include "core/monthly_log.h"
#include "core/prefs.h"
#include "core/version.h"
#include "platform/clock.h"

#include <QLocale>
#include <QRegularExpression>

namespace lumivesta {

namespace {

QByteArray withoutSecrets(const QByteArray& url)
{
    static const QRegularExpression secret("(?i)([?&](?:pw|tkt)=)[^&]*");
    return QString::fromLatin1(url).replace(secret, "\\1***").toLatin1();
}

QString quoted(const QByteArray& field)
{
    constexpr QByteArrayView Named = "\"\\\b\n\r\t\v";
    constexpr QByteArrayView Names = "\"\\bnrtv";
    QByteArray text;
    for (const char byte : field) {
        if (const qsizetype at = Named.indexOf(byte); at >= 0)
            text.append('\\').append(Names[at]);
        else if (byte < ' ' || byte > '~')
            text += "\\x" + QByteArray(1, byte).toHex();
        else
            text += byte;
    }
    return '"' + (text.isEmpty() ? "-" : QString::fromLatin1(text)) + '"';
}

QString echoLogDate(const QDateTime& time)
{
    return QLocale::c().toString(time, u"dd/MMM/yyyy:HH:mm:ss");
}

QString header()
{
    return "# " + getLumivestaVersion() +
           " Remote access log.\n"
           "# The Lumivesta™ Remote access log uses the same formating as Apache Combined "
           "(https://httpd.apache.org/docs/current/logs.html).\n"
           "# RemoteIP Hyphen AuthUser Time Request StatusCode DataDelivered Referer UserAgent\n";
}

}  // namespace

QString echoLogString(const Exchange& exchange, qint64 bytesDelivered, const QDateTime& time)
{
    const HttpRequest& request = exchange.request;
    const QStringList fields = {
        exchange.RemoteIP.isEmpty() ? "-" : exchange.RemoteIP,
        "-",
        "-",
        '[' + echoLogDate(time) + ']',
        quoted(request.RequestMethod + ' ' + withoutSecrets(request.RequestURL)),
        QString::number(static_cast<int>(exchange.response.Statuscode)),
        QString::number(bytesDelivered),
        quoted(withoutSecrets(request.getRequestHeader("Referer"))),
        quoted(request.getRequestHeader("User-Agent")),
    };
    return fields.join(' ') + '\n';
}

void LogRequest(const Exchange& exchange, qint64 bytesDelivered)
{
    if (prefs::number("logweb") != 1)
        return;
    const QDateTime now = Clock::now();
    appendToMonthlyLog(AccessLogName, now.date(), header(), echoLogString(exchange, bytesDelivered, now));
}

}  // namespace lumivesta
