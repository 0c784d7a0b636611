#include "platform/clock.h"
#include "support/web_fixture.h"
#include "web/login.h"
#include "web/login_guard.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

namespace lumivesta {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::Not;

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

    /// Whether the page (the home page, or the alarm page) lets in a request with that `pw`.
    static bool provesBy(const QByteArray& page, const QByteArray& pw, const QString& from)
    {
        Exchange exchange(LoadRequestHeaders("GET /" + page + "?pw=" + pw + " HTTP/1.1\r\n\r\n"), from);
        return page == "alarm" ? LoggedInAlarm(exchange) : LoggedIn(exchange);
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
    const QByteArray cookie = webPost("/", "pw=sesame+%C3%A9").header("Set-Cookie");
    // All that a restarted program needs is the key that the preferences hold.
    const QByteArray key = QByteArray::fromHex(stored("string(//loginkey)", "Lumivesta_prefs.xml").toLatin1());
    EXPECT_EQ(key.size(), 32);
    const QByteArray digest = QMessageAuthenticationCode::hash(
        QByteArray("lv0") + '\0' + "10.99.0.50" + '\0' + "sesame é", key, QCryptographicHash::Sha256);
    EXPECT_EQ(cookie, "lv0=" + digest.first(16).toHex().toUpper() +
                          "; Expires=Mon, 05 Jan 2032 09:05:03 GMT; SameSite=Strict; HttpOnly");
}

TEST_F(WebLogin, NoTokenCanBeWorkedOutFromWhatTheRemoteSends)
{
    prefs::setprefsvalue("ipalarm", "1");
    const auto tokenOf = [](const WebReply& reply) { return reply.cookieLine().mid(13, 32); };
    const auto opensAlarm = [](const QByteArray& cookieLine) {
        return !webGet("/alarm", cookieLine).body.contains("name=\"pw\"");
    };

    // A wrong secret is answered with a token that is made afresh each time and proves nothing.
    const WebReply wrong = webPost("/alarm", "pw=0000");
    const WebReply again = webPost("/alarm", "pw=0000");
    EXPECT_THAT(tokenOf(wrong).toStdString(), ::testing::MatchesRegex("[0-9A-F]{32}"));
    EXPECT_NE(tokenOf(wrong), tokenOf(again));
    EXPECT_FALSE(opensAlarm(wrong.cookieLine()));

    // A right one's token follows the key, which nothing that the remote sends holds; another key logs it out.
    const WebReply right = webPost("/alarm", "pw=1234");
    ASSERT_TRUE(opensAlarm(right.cookieLine()));
    const QString key = stored("string(//loginkey)", "Lumivesta_prefs.xml");
    ASSERT_EQ(key.size(), 64);
    for (const WebReply& reply : {wrong, again, right, webGet("/movies", right.cookieLine())})
        EXPECT_FALSE(QString(reply.head + reply.body).contains(key, Qt::CaseInsensitive));
    prefs::setprefsvalue("loginkey", QString(key).replace(0, 1, key[0] == '0' ? "1" : "0"));
    EXPECT_FALSE(opensAlarm(right.cookieLine()));
    const WebReply renewed = webPost("/alarm", "pw=1234");
    EXPECT_NE(tokenOf(renewed), tokenOf(right));
    EXPECT_TRUE(opensAlarm(renewed.cookieLine()));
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

TEST_F(WebLogin, FiveWrongSecretsMakeOnlyThatAddressWaitAndAWaitIsAnsweredAsAWrongSecret)
{
    TestClock clock(QDateTime({2031, 1, 5}, {9, 5, 3}, Qt::UTC));
    prefs::setprefsvalue("ipalarm", "1");
    const auto tryCode = [](const QByteArray& code, const QString& from = PhoneAddress) {
        return webPost("/alarm", "pw=" + code, {}, from);
    };
    const auto isAdmitted = [](const WebReply& reply) { return !reply.body.contains("name=\"pw\""); };
    // A head with its token blanked out.
    const auto shape = [](const WebReply& reply) {
        return QString(reply.head).replace(QRegularExpression("=[0-9A-F]{32};"), "=T;");
    };
    const QByteArray cookie = tryCode("1234").cookieLine();
    const QByteArray ticket = webPost("/", "pw=sesame+%C3%A9").header("Set-Cookie").mid(4, 32);

    // Both logins count towards the same pause.
    ASSERT_EQ(webPost("/", "pw=wrong").status, 200);
    ASSERT_EQ(webPost("/", "pw=wrong").status, 200);
    const WebReply wrong = tryCode("0000");
    for (const char* code : {"0001", "0002"})
        ASSERT_FALSE(isAdmitted(tryCode(code)));
    const WebReply paused = tryCode("1234");
    EXPECT_FALSE(isAdmitted(paused));
    EXPECT_EQ(paused.status, wrong.status);
    EXPECT_EQ(shape(paused), shape(wrong));
    EXPECT_EQ(paused.body, wrong.body);
    EXPECT_NE(paused.cookieLine(), cookie);
    EXPECT_FALSE(isAdmitted(webGet("/alarm", paused.cookieLine())));

    // A right code from elsewhere, a cookie and a ticket are let in while the address waits.
    EXPECT_TRUE(isAdmitted(tryCode("1234", "10.99.0.51")));
    EXPECT_TRUE(isAdmitted(webGet("/alarm", cookie)));
    EXPECT_THAT(webGet("/?tkt=" + ticket).body, Holds("/zones"));
    EXPECT_THAT(webGet("/?pw=sesame+%C3%A9").body, Not(Holds("/zones")));

    // Each secret offered while waiting counted as wrong: seven, and now an eighth, which asks for eight seconds.
    clock.now = clock.now.addSecs(1);
    EXPECT_FALSE(isAdmitted(tryCode("1234")));
    clock.now = clock.now.addMSecs(7999);
    EXPECT_GT(loginGuard().pauseLeft(PhoneAddress, Clock::monotonic()), 0s);
    clock.now = clock.now.addMSecs(1);
    EXPECT_TRUE(isAdmitted(tryCode("1234")));

    // A right secret gives no new free tries: the next wrong one makes the address wait again.
    EXPECT_FALSE(isAdmitted(tryCode("0003")));
    EXPECT_FALSE(isAdmitted(tryCode("1234")));

    // The count forgets one wrong secret a quarter of an hour, so that someone who mistypes now and then is not held.
    clock.now = clock.now.addSecs(3 * 3600);
    for (int round = 0; round < 3; ++round) {
        for (const char* code : {"0004", "0005", "0006", "0007"})
            ASSERT_FALSE(isAdmitted(tryCode(code)));
        EXPECT_TRUE(isAdmitted(tryCode("1234"))) << round;
        clock.now = clock.now.addSecs(3600);
    }
}

TEST_F(WebLogin, TryingEveryFourDigitCodeTakesOverAMonth)
{
    // Each code is offered from an address that the house lets try soonest.
    const struct {
        const char* from;
        QString (*address)(int code);
    } cases[] = {
        {"one address", [](int) { return QString(PhoneAddress); }},
        {"4000 IPv4 addresses", [](int code) { return QHostAddress(0x0A00'0000 + code % 4000).toString(); }},
        {"the addresses of one IPv6 /64", [](int code) { return QString("fd00:1:2:3::%1").arg(code + 1, 0, 16); }},
    };
    TestClock clock(QDateTime({2031, 1, 5}, {9, 5, 3}, Qt::UTC));
    setSecrets("sesame é", "9999");
    const auto offer = [&](int code, const QString& from, std::chrono::milliseconds early = {}) {
        const auto pause = loginGuard().pauseLeft(from, Clock::monotonic());
        clock.now = clock.now.addMSecs((std::chrono::ceil<std::chrono::milliseconds>(pause) - early).count());
        const QByteArray target = "/alarm?arm=0&pw=" + QByteArray::number(code).rightJustified(4, '0');
        Exchange exchange(LoadRequestHeaders("GET " + target + " HTTP/1.1\r\n\r\n"), from);
        return LoggedInAlarm(exchange);
    };
    for (const auto& c : cases) {
        // By then the house has forgotten the search before.
        clock.now = clock.now.addDays(1);
        const QDateTime start = clock.now;
        int refused = 0;
        for (int code = 0; code < 9999; ++code)
            refused += offer(code, c.address(code)) ? 0 : 1;
        EXPECT_EQ(refused, 9999) << c.from;
        // Offered a moment before the pause ends, even the right code is refused.
        EXPECT_FALSE(offer(9999, c.address(9999), 1ms)) << c.from;
        EXPECT_TRUE(offer(9999, c.address(9999))) << c.from;
        EXPECT_GE(start.daysTo(clock.now), 30) << c.from;
    }
}

TEST_F(WebLogin, WhileTheHouseWaitsOnlyASecretWaits)
{
    TestClock clock(QDateTime({2031, 1, 5}, {9, 5, 3}, Qt::UTC));
    prefs::setprefsvalue("ipalarm", "1");
    const auto isAdmitted = [](const WebReply& reply) { return !reply.body.contains("name=\"pw\""); };
    const QByteArray cookie = webPost("/alarm", "pw=1234").cookieLine();
    const QByteArray ticket = webPost("/", "pw=sesame+%C3%A9").header("Set-Cookie").mid(4, 32);
    for (int n = 0; n < LoginGuard::HouseholdAllowance; ++n)
        ASSERT_FALSE(isAdmitted(webPost("/alarm", "pw=0000", {}, QString("10.99.0.%1").arg(70 + n))));

    // The owner's right code is answered as a wrong one, and not held against the owner's address.
    for (int n = 0; n < LoginGuard::FreeTries; ++n)
        EXPECT_FALSE(isAdmitted(webPost("/alarm", "pw=1234")));
    EXPECT_TRUE(isAdmitted(webGet("/alarm", cookie)));
    EXPECT_THAT(webGet("/?tkt=" + ticket).body, Holds("/zones"));
    EXPECT_EQ(webGet("/TRIGGER", {}, Camera).status, 200);
    clock.now = clock.now.addSecs(1);
    EXPECT_TRUE(isAdmitted(webPost("/alarm", "pw=1234")));
}

TEST_F(WebLogin, AnAddressThatKnowsTheWebPasswordStillNeverMakesAnotherWait)
{
    TestClock clock(QDateTime({2031, 1, 5}, {9, 5, 3}, Qt::UTC));
    const QString intruder = "10.99.0.66";
    // How often the intruder sends the web password and then a wrong alarm code (zero for each time that its pause
    // ends), and for how long.
    const struct {
        std::chrono::milliseconds every;
        std::chrono::hours during;
    } cases[] = {{0ms, 72h}, {1000ms, 6h}};
    for (const auto& c : cases) {
        // By then the house and the intruder's count have forgotten the case before.
        clock.now = clock.now.addDays(1);
        const QDateTime end = clock.now.addSecs(std::chrono::seconds(c.during).count());
        int ownerHeld = 0;
        for (int code = 0; clock.now < end && ownerHeld == 0; ++code) {
            const auto pause =
                std::chrono::ceil<std::chrono::milliseconds>(loginGuard().pauseLeft(intruder, Clock::monotonic()));
            clock.now = clock.now.addMSecs(std::max(c.every == 0ms ? pause : c.every, 1ms).count());
            provesBy("", "sesame+%C3%A9", intruder);
            provesBy("alarm", QByteArray::number(code % 1000 + 2000), intruder);
            // The owner's fresh login from another address is compared at once, and let in.
            ownerHeld += provesBy("alarm", "1234", PhoneAddress) ? 0 : 1;
        }
        EXPECT_EQ(ownerHeld, 0) << "every " << c.every.count() << " ms";
    }
}

TEST_F(WebLogin, TheLogSaysOnceWhenTheHouseStartsHoldingLoginsBackAndOnceWhenItStops)
{
    TestClock clock(QDateTime({2031, 1, 5}, {9, 5, 3}, Qt::UTC));
    prefs::setprefsvalue("ipalarm", "1");
    LogLines log;
    const auto intruder = [](int n) { return QString("10.99.0.%1").arg(70 + n % 6); };
    for (int n = 0; n < LoginGuard::HouseholdAllowance; ++n)
        webPost("/alarm", "pw=0000", {}, intruder(n));
    EXPECT_THAT(log.take(),
                ElementsAre("Wrong secrets are slowing fresh logins to the remote down, after 30 from 6 addresses: for "
                            "a while after each one more (1 second now, doubling up to 15 minutes), a phone that logs "
                            "in afresh gets the login form back. Phones logged in already, movie links and cameras go "
                            "on as usual."));

    // However long the six go on, each offering a code whenever the house lets them: not a line more.
    for (int n = 0; n < 40; ++n) {
        const auto pause =
            std::chrono::ceil<std::chrono::milliseconds>(loginGuard().pauseLeft(intruder(n), Clock::monotonic()));
        clock.now = clock.now.addMSecs(pause.count());
        webPost("/alarm", "pw=0000", {}, intruder(n));
        webPost("/alarm", "pw=1234");
    }
    EXPECT_THAT(log.take(), ::testing::IsEmpty());

    // Once they stop, the house forgets, and says so by the next wrong secret at the latest: by then it has forgotten
    // them all, and it would take the whole allowance again.
    clock.now = clock.now.addSecs(4 * 3600);
    webPost("/alarm", "pw=0000", {}, "10.99.0.90");
    EXPECT_THAT(webPost("/alarm", "pw=1234").body, Not(Holds("name=\"pw\"")));
    EXPECT_THAT(log.take(),
                ElementsAre(::testing::MatchesRegex(
                    "Wrong secrets no longer slow fresh logins to the remote down: it "
                    "would take 30 more to do so again\\. For [0-9]+ hours?( [0-9]+ minutes?)? they held them back 41 "
                    "times, [0-9]+ hours?( [0-9]+ minutes?)? in all\\.")));
}

TEST_F(WebLogin, TheRemoteActsOnACookieOnlyWhenNoOtherOriginLeadsThere)
{
    prefs::setprefsvalue("ipalarm", "1");
    const QByteArray cookie = webPost("/alarm", "pw=1234").cookieLine();
    const struct {
        QByteArray headers;
        QByteArray access;
    } cases[] = {
        {"", "pfs"},
        {"Sec-Fetch-Site: none\r\n", "pfs"},
        {"Sec-Fetch-Site: same-origin\r\nReferer: http://10.99.0.1:8080/alarm\r\n", "pfs"},
        {"Origin: http://10.99.0.1:8080\r\n", "pfs"},
        {"Referer: HTTP://10.99.0.1:8080/\r\n", "pfs"},
        {"Sec-Fetch-Site: same-site\r\n", ""},
        {"Sec-Fetch-Site: cross-site\r\n", ""},
        {"Origin: http://10.99.0.1:8081\r\n", ""},
        {"Origin: null\r\n", ""},
        {"Referer: http://10.99.0.1:8081/\r\n", ""},
        {"Referer: http://10.99.0.1:8080.example/alarm\r\n", ""},
        {"Sec-Fetch-Site: same-origin\r\nReferer: http://10.99.0.1:8081/\r\n", ""},
        // Behind a TLS front that keeps the browser's Host header, which replaces the one that the client sent first.
        {"Host: lights.example\r\nSec-Fetch-Site: same-origin\r\nReferer: https://lights.example/alarm\r\n", "pfs"},
        {"Host: lights.example\r\nReferer: http://lights.example:8081/\r\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(access("", cookie + c.headers, PhoneAddress), c.access) << c.headers.toStdString();
    // A secret is judged by itself.
    EXPECT_EQ(access("?pw=1234", "Sec-Fetch-Site: cross-site\r\n", PhoneAddress), "pfs");
}

TEST(OriginCheck, ComparesHostAndPortWithTheHostHeaderWhateverTheScheme)
{
    const struct {
        QByteArray host, headers;
        bool another;
    } cases[] = {
        {"lights.example", "Referer: https://lights.example/alarm", false},
        {"lights.example", "Sec-Fetch-Site: same-origin\r\nReferer: https://lights.example/alarm", false},
        {"lights.example", "Origin: https://lights.example", false},
        {"lights.example", "Origin: http://lights.example", false},
        {"Lights.Example", "Referer: HTTPS://lights.EXAMPLE:443/", false},
        {"lights.example:80", "Referer: http://lights.example/", false},
        {"lights.example:443", "Referer: https://lights.example/alarm", false},
        {"10.99.0.1:8080", "Referer: https://10.99.0.1:8080/alarm", false},
        {"[fd00::1]:8080", "Origin: http://[fd00::1]:8080", false},
        {"[fd00::1]", "Referer: https://[fd00::1]/alarm", false},
        {"lights.example", "", false},
        {"lights.example", "Referer: http://lights.example:8081/", true},
        {"lights.example", "Referer: https://lights.example:8443/alarm", true},
        {"lights.example", "Referer: http://lights.example:443/", true},
        {"lights.example:80", "Referer: https://lights.example/", true},
        {"lights.example:8080", "Referer: http://lights.example/", true},
        {"lights.example", "Referer: https://other.example/alarm", true},
        {"lights.example", "Referer: https://lights.example.other.example/", true},
        {"lights.example", "Referer: https://lights.example@other.example/", true},
        {"[fd00::1]:8080", "Origin: http://[fd00::1]:8081", true},
        {"[fd00::1]:8080", "Origin: http://[fd00::2]:8080", true},
        {"lights.example", "Origin: null", true},
        {"lights.example", "Referer: ftp://lights.example/", true},
        {"lights.example", "Sec-Fetch-Site: same-site\r\nReferer: https://lights.example/", true},
        {"", "Referer: http://lights.example/", true},
    };
    for (const auto& c : cases) {
        const QByteArray host = c.host.isEmpty() ? "" : "Host: " + c.host + "\r\n";
        const QByteArray headers = c.headers.isEmpty() ? "" : c.headers + "\r\n";
        EXPECT_EQ(comesFromAnotherOrigin(LoadRequestHeaders("GET / HTTP/1.1\r\n" + host + headers + "\r\n")), c.another)
            << (host + headers).toStdString();
    }
}

TEST(LoginGuard, PausesDoubleUpToAQuarterOfAnHour)
{
    const struct {
        int wrong;
        std::chrono::seconds pause;
    } cases[] = {{4, 0s}, {5, 1s}, {6, 2s}, {7, 4s}, {14, 512s}, {15, 15min}, {100, 15min}};
    for (const auto& c : cases) {
        LoginGuard guard;
        // Once a second, much faster than the count forgets.
        for (int n = 0; n < c.wrong; ++n)
            guard.countWrong("10.99.0.50", std::chrono::seconds(n));
        EXPECT_EQ(guard.pauseLeft("10.99.0.50", std::chrono::seconds(c.wrong - 1)), c.pause) << c.wrong;
        EXPECT_EQ(guard.pauseLeft("10.99.0.51", std::chrono::seconds(c.wrong - 1)), 0s);
    }
}

TEST(LoginGuard, ACountDrivenToItsLimitStaysPausedAndFadesOnceTheCallerStops)
{
    LoginGuard guard;
    std::chrono::microseconds now{};
    // Ten a second for two hours: the count soon stops growing, and the pause never ends.
    int heldTooShort = 0;
    for (; now < std::chrono::hours(2); now += 100ms) {
        guard.countWrong("10.99.0.50", now);
        heldTooShort += now > 2s && guard.pauseLeft("10.99.0.50", now) < LoginGuard::LongestPause - 100ms ? 1 : 0;
        ASSERT_EQ(guard.pauseLeft("10.99.0.51", now), 0s);
    }
    EXPECT_EQ(heldTooShort, 0);

    // Once it stops, its pause ends, and its next wrong secret asks for the longest pause again.
    now += LoginGuard::LongestPause - 100ms;
    ASSERT_EQ(guard.pauseLeft("10.99.0.50", now - 1us), 1us);
    guard.countWrong("10.99.0.50", now);
    EXPECT_EQ(guard.pauseLeft("10.99.0.50", now), LoginGuard::LongestPause);

    // Quiet for long enough, it has its free tries again.
    now += std::chrono::hours(4);
    for (int n = 0; n < LoginGuard::FreeTries - 1; ++n)
        guard.countWrong("10.99.0.50", now);
    EXPECT_EQ(guard.pauseLeft("10.99.0.50", now), 0s);
}

TEST(LoginGuard, TellsItsOwnerWhenTheHouseWouldCompareFreshLoginsAgain)
{
    LogLines log;
    LoginGuard guard;
    std::vector<std::chrono::microseconds> wakes;
    guard.whenSlowingDownEnds([&](std::chrono::microseconds ends) { wakes.push_back(ends); });
    for (int n = 0; n < LoginGuard::HouseholdAllowance; ++n)
        guard.countWrong(QString("fd00:%1::1").arg(n % 10), {});
    EXPECT_THAT(log.take(), ElementsAre(::testing::StartsWith("Wrong secrets are slowing fresh logins to the remote "
                                                              "down, after 30 from 10 addresses:")));

    // The house waits a second, and forgets sixteen of its thirty in eighty minutes: then fifteen more would not make
    // it wait, and the sixteenth would.
    EXPECT_THAT(wakes, ElementsAre(80min));
    guard.settle(80min - 1us);
    EXPECT_THAT(log.take(), ::testing::IsEmpty());
    guard.settle(80min);
    guard.settle(81min);
    EXPECT_THAT(wakes, ElementsAre(80min, 80min));
    EXPECT_THAT(log.take(),
                ElementsAre("Wrong secrets no longer slow fresh logins to the remote down: it would take 16 "
                            "more to do so again. For 1 hour 20 minutes they held them back once, 1 second "
                            "in all."));
}

namespace {

using Wrongs = std::vector<std::pair<std::chrono::microseconds, QString>>;

/// A phone that has made no wrong secret.
constexpr const char* FreshPhone = "10.99.0.200";

/// Whether the wrong secrets before that moment slow a fresh login down then: it is held back, at once or as soon as
/// `more` wrong secrets come from anywhere.
bool slowedAt(const Wrongs& wrongs, std::chrono::microseconds moment, int more)
{
    LogLines quiet;
    LoginGuard guard;
    for (const auto& [at, from] : wrongs) {
        if (at < moment)
            guard.countWrong(from, at);
    }
    bool held = guard.pauseLeft(FreshPhone, moment) > 0us;
    for (int n = 0; n < more && !held; ++n) {
        guard.countWrong(QString("10.99.0.%1").arg(201 + n), moment);
        held = guard.pauseLeft(FreshPhone, moment) > 0us;
    }
    quiet.take();
    return held;
}

struct LogLine {
    std::chrono::microseconds at;
    std::string text;
};

/// The guard's log lines and their moments, woken as the web server's timer wakes it; and when a fresh login was first
/// held back.
std::pair<std::vector<LogLine>, std::optional<std::chrono::microseconds>>
logOf(const Wrongs& wrongs, std::chrono::microseconds until, std::chrono::microseconds late = {})
{
    LogLines log;
    LoginGuard guard;
    std::optional<std::chrono::microseconds> wake;
    guard.whenSlowingDownEnds([&](std::chrono::microseconds ends) { wake = ends + late; });
    std::vector<LogLine> lines;
    std::optional<std::chrono::microseconds> firstHeld;
    const auto note = [&](std::chrono::microseconds at) {
        for (std::string& text : log.take())
            lines.push_back({at, std::move(text)});
    };
    for (auto next = wrongs.begin();;) {
        const std::chrono::microseconds at = next != wrongs.end() ? next->first : until;
        if (wake && *wake <= at) {
            const std::chrono::microseconds now = *std::exchange(wake, std::nullopt);
            guard.settle(now);
            note(now);
        } else if (next == wrongs.end()) {
            return {lines, firstHeld};
        } else {
            guard.countWrong(next->second, at);
            note(at);
            if (!firstHeld && guard.pauseLeft(FreshPhone, at) > 0us)
                firstHeld = at;
            ++next;
        }
    }
}

}  // namespace

TEST(LoginGuard, TheLogSaysWhenWrongSecretsStartSlowingFreshLoginsDownAndWhenTheyNoLongerDo)
{
    using std::chrono::hours;
    const auto sixAddresses = [](int n) { return QString("10.99.0.%1").arg(70 + n % 6); };
    // Thirty wrong secrets from six addresses, then more at a pace for a while (`together` at a time), and what the
    // log says at the end.
    const struct {
        const char* name;
        std::chrono::microseconds every;
        std::chrono::microseconds during;
        QString (*from)(int n);
        const char* last;
        int together = 1;
    } cases[] = {
        {"then silence", {}, {}, sixAddresses, "For 1 hour 20 minutes they held them back once, 1 second in all."},
        {"then one every 5 minutes for a day", 5min, hours(24), sixAddresses,
         "For 25 hours 15 minutes they held them back 288 times, 5 minutes in all."},
        {"then one every 5 minutes for a day from one address", 5min, hours(24),
         [](int) { return QString("10.99.0.70"); },
         "For 2 hours 15 minutes they held them back 12 times, 12 seconds in all."},
        {"then one a second for an hour", 1s, hours(1), sixAddresses,
         "For 3 hours they held them back 21 times, 1 hour 8 minutes in all."},
        // Paced so that each pair would come just as one more no longer held a login back.
        {"then two every 10 minutes for a day", 10min, hours(24), sixAddresses,
         "For 25 hours 10 minutes they held them back 144 times, 2 minutes in all.", 2},
    };
    // The web server's timer wakes the guard on time, or late, as a busy computer may.
    for (const auto late : {0min, 12min})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(late.count());
            Wrongs wrongs;
            for (int n = 0; n < LoginGuard::HouseholdAllowance; ++n)
                wrongs.emplace_back(n * 10ms, sixAddresses(n));
            for (std::chrono::microseconds at = 1s; at < c.during; at += c.every)
                for (int n = 0; n < c.together; ++n)
                    wrongs.emplace_back(at, c.from(static_cast<int>(wrongs.size())));
            const auto [lines, firstHeld] = logOf(wrongs, c.during + hours(24), late);

            // One pair, the first as a fresh login is first held back, the second once the margin more would hold
            // none back, which names the number that would.
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_THAT(lines[0].text,
                        ::testing::StartsWith("Wrong secrets are slowing fresh logins to the remote down"));
            EXPECT_EQ(lines[0].at, firstHeld);
            const std::string said = "Wrong secrets no longer slow fresh logins to the remote down: it would take ";
            ASSERT_THAT(lines[1].text, ::testing::StartsWith(said));
            const int more = std::stoi(lines[1].text.substr(said.size()));
            EXPECT_EQ(lines[1].text.substr(said.size()), std::to_string(more) + " more to do so again. " + c.last);
            if (late == 0min) {
                EXPECT_EQ(more, LoginGuard::QuietMargin + 1);
                EXPECT_TRUE(slowedAt(wrongs, lines[1].at - 1us, LoginGuard::QuietMargin));
            }
            EXPECT_FALSE(slowedAt(wrongs, lines[1].at, more - 1));
            EXPECT_TRUE(slowedAt(wrongs, lines[1].at, more));
        }
}

TEST(LoginGuard, ForgetsTheLeastRecentlySeenWhenFull)
{
    LoginGuard guard(3);
    const std::chrono::microseconds now{};
    for (const char* address : {"a", "a", "a", "a", "a", "b", "c", "a", "d"})
        guard.countWrong(address, now);
    EXPECT_EQ(guard.size(), 3);
    EXPECT_EQ(guard.pauseLeft("a", now), 2s);
    for (int n = 0; n < 4; ++n)
        guard.countWrong("b", now);
    EXPECT_EQ(guard.pauseLeft("b", now), 0s);

    // Slowly enough that the house never waits.
    LoginGuard flooded;
    for (int n = 0; n < 100'000; ++n)
        flooded.countWrong(QString::number(n), n * LoginGuard::HouseholdForgetsOneIn);
    EXPECT_EQ(flooded.size(), 4096);
}

TEST(LoginGuard, AFullTableLetsNoNewCallerLiftAPause)
{
    LoginGuard guard(3);
    std::chrono::microseconds now{};
    for (const auto& [address, wrong] : {std::pair{"10.99.0.50", 5}, {"10.99.0.51", 6}, {"fd00:1:2:3::1", 5}})
        for (int n = 0; n < wrong; ++n)
            guard.countWrong(address, now);
    // While every caller waits, a new one waits too, until the first pause ends, and is not counted.
    for (int n = 0; n < 10'000; ++n)
        guard.countWrong(QString("fd00:%1::1").arg(n, 0, 16), now);
    const auto pauses = [&](std::initializer_list<const char*> addresses) {
        std::vector<std::chrono::microseconds> left;
        for (const char* address : addresses)
            left.push_back(guard.pauseLeft(address, now));
        return left;
    };
    EXPECT_EQ(guard.size(), 3);
    EXPECT_THAT(pauses({"10.99.0.50", "10.99.0.51", "fd00:1:2:3::2", "fd00:ffff::1"}), ElementsAre(1s, 2s, 1s, 1s));

    // Then it takes the place of the least recently seen that does not wait.
    now += 1s;
    guard.countWrong("fd00:ffff::1", now);
    guard.countWrong("10.99.0.52", now);
    EXPECT_EQ(guard.size(), 3);
    for (int n = 0; n < LoginGuard::FreeTries - 1; ++n)
        guard.countWrong("10.99.0.50", now);
    EXPECT_THAT(pauses({"10.99.0.50", "10.99.0.51", "fd00:1:2:3::2"}), ElementsAre(0s, 1s, 0s));
}

TEST(LoginGuard, OneCallerAloneNeverMakesAnotherWaitHoweverLongItTries)
{
    using std::chrono::hours;
    // How often the caller offers a secret (zero for each time that its pause ends), and how many are compared.
    const struct {
        bool fromOneIPv6Network;
        std::chrono::microseconds every;
        std::chrono::microseconds during;
        int compared;
    } cases[] = {
        {false, {}, hours(24 * 365), 35'000},
        {true, {}, hours(24 * 365), 35'000},
        {false, 1s, hours(48), 6},
        {true, 100ms, hours(2), 5},
    };
    for (const auto& c : cases) {
        LoginGuard guard;
        int delayed = 0;
        int compared = 0;
        for (std::chrono::microseconds now{}; now < c.during; now += c.every) {
            const QString address =
                c.fromOneIPv6Network ? QString("fd00:1:2:3::%1").arg(compared + 1, 0, 16) : QString("10.99.0.50");
            if (c.every == std::chrono::microseconds{})
                now += guard.pauseLeft(address, now);
            compared += guard.pauseLeft(address, now) == std::chrono::microseconds{} ? 1 : 0;
            guard.countWrong(address, now);
            delayed += guard.pauseLeft("10.99.0.51", now) > std::chrono::microseconds{} ? 1 : 0;
        }
        EXPECT_EQ(delayed, 0) << c.fromOneIPv6Network << " every " << c.every.count() << " us";
        EXPECT_GE(compared, c.compared);
    }
}

}  // namespace lumivesta
