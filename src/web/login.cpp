#include "web/login.h"

#include "alarm/alarm_records.h"
#include "core/prefs.h"
#include "platform/clock.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace lumivesta {

namespace {

struct Secret {
    const char* preference;
    const char* saltPreference;
    const char* cookie;

    QString text() const { return prefs::getprefsvalue(preference); }
};

constexpr Secret WebPassword{"password", "passwordsalt", "lv0"};
constexpr Secret AlarmCode{"apw", "apwsalt", "lv0l"};

QString saltOf(const Secret& secret)
{
    constexpr int SaltSize = 5;
    constexpr QStringView Characters = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QString salt = prefs::getprefsvalue(secret.saltPreference);
    if (salt.isEmpty()) {
        while (salt.size() < SaltSize)
            salt += Characters[QRandomGenerator::system()->bounded(Characters.size())];
        prefs::setprefsvalue(secret.saltPreference, salt);
    }
    return salt;
}

QByteArray token(const Exchange& exchange, const Secret& secret, const QString& text)
{
    const QString salted = exchange.RemoteIP + text + saltOf(secret);
    return QCryptographicHash::hash(salted.toUtf8(), QCryptographicHash::Md5).toHex().toUpper();
}

/// Takes the same time wherever the first difference lies.
bool sameToken(const QByteArray& offered, const QByteArray& expected)
{
    if (offered.size() != expected.size())
        return false;
    volatile int difference = 0;
    for (qsizetype at = 0; at < expected.size(); ++at)
        difference = difference | (offered[at] ^ expected[at]);
    return difference == 0;
}

bool sendsPassword(const Exchange& exchange)
{
    return !exchange.getRequestParameter("pw").isEmpty();
}

bool proves(Exchange& exchange, const Secret& secret)
{
    QByteArray offered = exchange.request.getCookie(secret.cookie);
    if (sendsPassword(exchange)) {
        offered = token(exchange, secret, exchange.getRequestParameter("pw"));
        exchange.response.setHeader("Set-Cookie", secret.cookie + ("=" + offered) +
                                                      "; Expires=" + echoCookieDate(Clock::now().addYears(1)));
    }
    return sameToken(offered, token(exchange, secret, secret.text()));
}

}  // namespace

QByteArray passwd(const Exchange& exchange)
{
    return token(exchange, WebPassword, WebPassword.text());
}

bool LoggedIn(Exchange& exchange)
{
    if (WebPassword.text().isEmpty() || (hasAlarmCode() && proves(exchange, AlarmCode)) ||
        proves(exchange, WebPassword))
        return true;
    return !sendsPassword(exchange) &&
           sameToken(exchange.getRequestParameter("tkt").toUtf8().toUpper(), passwd(exchange));
}

bool LoggedInAlarm(Exchange& exchange)
{
    return hasAlarmCode() ? proves(exchange, AlarmCode) : LoggedIn(exchange);
}

bool hasAlarmCode()
{
    return !AlarmCode.text().isEmpty();
}

bool loggedInOrCamera(Exchange& exchange)
{
    return LoggedIn(exchange) || (!sendsPassword(exchange) && cameraAt(exchange.RemoteIP));
}

}  // namespace lumivesta
