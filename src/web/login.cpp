#include "web/login.h"

#include "alarm/alarm_records.h"
#include "core/prefs.h"
#include "platform/clock.h"
#include "web/login_guard.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>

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

/// A browser may send the cookie only to the remote's own pages, and no page may read it.
void setLoginCookie(Exchange& exchange, const Secret& secret, const QByteArray& value)
{
    exchange.response.setHeader("Set-Cookie", secret.cookie + ("=" + value) +
                                                  "; Expires=" + echoCookieDate(Clock::now().addYears(1)) +
                                                  "; SameSite=Strict; HttpOnly");
}

/// Like a token, and never the right one.
QByteArray unusableToken()
{
    std::array<quint32, 4> bits{};
    QRandomGenerator::system()->fillRange(bits.data(), bits.size());
    return QByteArray(reinterpret_cast<const char*>(bits.data()), sizeof bits).toHex().toUpper();
}

void countWrongPassword(Exchange& exchange)
{
    if (!std::exchange(exchange.passwordCounted, true))
        loginGuard().countWrong(exchange.RemoteIP, Clock::monotonic());
}

/// Whether `pw` is one of the secrets, tried in turn. The answer sets the cookie of the one that it proves, or else
/// that of the last, made from `pw`. While the caller must wait, `pw` is not looked at and the answer is that to a
/// wrong secret: a cookie made from a right one would let the caller test it by the cookie, which is not counted.
bool provesByPassword(Exchange& exchange, std::initializer_list<Secret> secrets)
{
    const Secret& last = *std::prev(secrets.end());
    if (loginGuard().pauseLeft(exchange.RemoteIP, Clock::monotonic()) > std::chrono::microseconds{}) {
        setLoginCookie(exchange, last, unusableToken());
        countWrongPassword(exchange);
        return false;
    }
    for (const Secret& secret : secrets) {
        const QByteArray offered = token(exchange, secret, exchange.getRequestParameter("pw"));
        setLoginCookie(exchange, secret, offered);
        if (sameToken(offered, token(exchange, secret, secret.text()))) {
            loginGuard().forget(exchange.RemoteIP);
            return true;
        }
    }
    countWrongPassword(exchange);
    return false;
}

/// A cookie has 128 bits, too many to guess, so it is not counted.
bool provesByCookie(const Exchange& exchange, const Secret& secret)
{
    return sameToken(exchange.request.getCookie(secret.cookie), token(exchange, secret, secret.text()));
}

}  // namespace

QByteArray passwd(const Exchange& exchange)
{
    return token(exchange, WebPassword, WebPassword.text());
}

bool LoggedIn(Exchange& exchange)
{
    if (WebPassword.text().isEmpty())
        return true;
    if (sendsPassword(exchange))
        return hasAlarmCode() ? provesByPassword(exchange, {AlarmCode, WebPassword})
                              : provesByPassword(exchange, {WebPassword});
    return (hasAlarmCode() && provesByCookie(exchange, AlarmCode)) || provesByCookie(exchange, WebPassword) ||
           sameToken(exchange.getRequestParameter("tkt").toUtf8().toUpper(), passwd(exchange));
}

bool LoggedInAlarm(Exchange& exchange)
{
    if (!hasAlarmCode())
        return LoggedIn(exchange);
    return sendsPassword(exchange) ? provesByPassword(exchange, {AlarmCode}) : provesByCookie(exchange, AlarmCode);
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
