#include "support/web_fixture.h"
#include "web/login.h"

#include <QCryptographicHash>

namespace lumivesta {

class WebLogin : public WebTest {
protected:
    static constexpr const char* Camera = "10.99.0.60";

    WebLogin()
    {
        AlarmXML->root().container("cams").append("cam").set("ip", Camera);
        for (const char* name : {"logo.png", "play.png", "cam0.jpg", "CAM12.Jpg"})
            putWebFile(name, "picture");
        setSecrets("sesame é", "1234");
    }

    static void setSecrets(const QString& password, const QString& code)
    {
        prefs::setprefsvalue("password", password);
        prefs::setprefsvalue("apw", code);
    }

    /// What the caller may see: p for the pages, f for the files, s for the snapshots.
    static QByteArray access(const QByteArray& query, const QByteArray& headerLines, const QString& from)
    {
        const auto get = [&](const QByteArray& path) { return webGet(path + query, headerLines, from); };
        EXPECT_EQ(get("/logo.png").status, 200);
        EXPECT_EQ(get("/lumivesta.css").status, 200);
        EXPECT_EQ(get("/CAM12.Jpg").status, get("/cam0.jpg").status);
        return QByteArray(get("/").body.contains("/zones") ? "p" : "") + (get("/play.png").status != 404 ? "f" : "") +
               (get("/cam0.jpg").status != 404 ? "s" : "");
    }
};

TEST_F(WebLogin, EachProofOpensWhatItShould)
{
    const QByteArray web = webPost("/", "pw=sesame+%C3%A9").cookieLine();
    const QByteArray alarm = webPost("/", "pw=1234").cookieLine();
    const QByteArray token = web.mid(12, 32);
    const struct {
        QString password, code;
        QByteArray query, cookie, access;
        QString from = PhoneAddress;
    } cases[] = {
        {"", "", "", "", "pfs"},
        {"", "1234", "", "", "pf"},
        {"", "1234", "", alarm, "pfs"},
        {"sesame é", "", "", "", ""},
        {"sesame é", "", "", web, "pfs"},
        {"sesame é", "", "", alarm, ""},
        {"sesame é", "1234", "", web, "pf"},
        {"sesame é", "1234", "", alarm, "pfs"},
        {"sesame é", "1234", "?pw=1234", "", "pfs"},
        {"sesame é", "1234", "?tkt=" + token.toLower(), "", "pf"},
        {"sesame é", "1234", "?tkt=" + token.left(31), "", ""},
        // The access log hides a secret by its name, so no other spelling of that may admit.
        {"sesame é", "1234", "?p%77=1234&+pw=1234&pw%3D1234&a=b;pw=1234&tk%74=" + token, "", ""},
        {"sesame é", "1234", "", web.toLower(), ""},
        {"sesame é", "1234", "?pw=wrong&tkt=" + token, web, ""},
        {"sesame é", "1234", "?pw=wrong", alarm, ""},
        {"sesame é", "1234", "", web, "", "10.99.0.51"},
        {"sesame é", "1234", "", "", "", Camera},
        {"changed", "4321", "", web, ""},
        {"changed", "4321", "", alarm, ""},
    };
    for (const auto& c : cases) {
        setSecrets(c.password, c.code);
        EXPECT_EQ(access(c.query, c.cookie, c.from), c.access) << "case " << &c - cases;
    }
}

TEST_F(WebLogin, TheCookieLastsAYearAndOutlastsARestart)
{
    const TestClock clock(QDateTime({2031, 1, 5}, {9, 5, 3}, Qt::UTC));
    const QByteArray cookie = webPost("/", "pw=wrong").header("Set-Cookie");
    const QString salt = stored("string(//passwordsalt)", "Lumivesta_prefs.xml");
    EXPECT_EQ(salt.size(), 5);
    EXPECT_NE(salt, stored("string(//apwsalt)", "Lumivesta_prefs.xml"));
    const QByteArray digest = QCryptographicHash::hash("10.99.0.50wrong" + salt.toUtf8(), QCryptographicHash::Md5);
    EXPECT_EQ(cookie, "lv0=" + digest.toHex().toUpper() + "; Expires=Mon, 05 Jan 2032 09:05:03 GMT");
}

TEST_F(WebLogin, ACamerasAddressAdmitsToTheTrigger)
{
    const auto mayTrigger = [](const QByteArray& query, const QString& from) {
        Exchange exchange(LoadRequestHeaders("GET /TRIGGER" + query + " HTTP/1.1\r\n\r\n"), from);
        return loggedInOrCamera(exchange);
    };
    AlarmXML->root().container("cams").append("cam");
    EXPECT_TRUE(mayTrigger("", Camera));
    EXPECT_TRUE(mayTrigger("?pw=1234", PhoneAddress));
    EXPECT_FALSE(mayTrigger("?pw=wrong", Camera));
    EXPECT_FALSE(mayTrigger("", PhoneAddress));
    EXPECT_FALSE(mayTrigger("", ""));
}

}  // namespace lumivesta
