#include "web/login.h"

#include "alarm/alarm_records.h"
#include "core/prefs.h"
#include "platform/clock.h"
#include "web/login_guard.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace lumivesta {

namespace {

struct Secret {
    const char* preference;
    const char* cookie;

    QString text() const { return prefs::getprefsvalue(preference); }
};

constexpr Secret WebPassword{"password", "lv0"};
constexpr Secret AlarmCode{"apw", "lv0l"};

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), size / sizeof(quint32));
    return bytes;
}

/// This computer's own key, which no caller ever sees, so that no token can be worked out from what a caller knows.
/// It is made the first time that it is needed, and kept with the preferences, whose file only their owner may read
/// and which are replaced in one step; so the cookies outlast a restart.
QByteArray loginKey()
{
    constexpr const char* Preference = "loginkey";
    constexpr qsizetype Size = 32;
    QByteArray key = QByteArray::fromHex(prefs::getprefsvalue(Preference).toLatin1());
    if (key.size() != Size) {
        key = randomBytes(Size);
        prefs::setprefsvalue(Preference, QString::fromLatin1(key.toHex()));
    }
    return key;
}

/// A token is 128 bits, written as 32 upper-case hex digits.
constexpr qsizetype TokenBytes = 16;

QByteArray asToken(const QByteArray& bits)
{
    return bits.first(TokenBytes).toHex().toUpper();
}

QByteArray token(const Exchange& exchange, const Secret& secret, const QString& text)
{
    // The cookie's name keeps the tokens of the two secrets apart, and an address has no zero byte.
    const QByteArray message = QByteArray(secret.cookie) + '\0' + exchange.RemoteIP.toUtf8() + '\0' + text.toUtf8();
    return asToken(QMessageAuthenticationCode::hash(message, loginKey(), QCryptographicHash::Sha256));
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
    return asToken(randomBytes(TokenBytes));
}

void countWrongPassword(Exchange& exchange)
{
    if (!std::exchange(exchange.passwordCounted, true))
        loginGuard().countWrong(exchange.RemoteIP, Clock::monotonic());
}

/// Whether `pw` is one of the secrets, tried in turn; the answer sets the cookie of the one that it proves. A wrong
/// secret, and one that was not compared because the caller must wait, get the cookie of the last secret with a token
/// that proves nothing: a token made from `pw` would let the caller test it by the cookie, which is not counted, and
/// the two answers must not tell apart a wrong secret and a pause.
bool provesByPassword(Exchange& exchange, std::initializer_list<Secret> secrets)
{
    if (loginGuard().pauseLeft(exchange.RemoteIP, Clock::monotonic()) == std::chrono::microseconds{}) {
        const QString offered = exchange.getRequestParameter("pw");
        for (const Secret& secret : secrets) {
            const QByteArray right = token(exchange, secret, secret.text());
            if (sameToken(token(exchange, secret, offered), right)) {
                setLoginCookie(exchange, secret, right);
                return true;
            }
        }
    }
    setLoginCookie(exchange, *std::prev(secrets.end()), unusableToken());
    countWrongPassword(exchange);
    return false;
}

/// A cookie has 128 bits, too many to guess, so it is not counted. A browser sends it also when a page of another
/// port of this computer leads there, so it counts only when the browser does not say that another origin does.
bool provesByCookie(const Exchange& exchange, const Secret& secret)
{
    return !comesFromAnotherOrigin(exchange.request) &&
           sameToken(exchange.request.getCookie(secret.cookie), token(exchange, secret, secret.text()));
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
