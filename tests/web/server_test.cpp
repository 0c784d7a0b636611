#include "core/monthly_log.h"
#include "support/alarm_setup.h"
#include "support/two_links.h"
#include "support/web_fixture.h"
#include "web/http_request.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <fcntl.h>
#include <list>
#include <optional>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace lumivesta {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

TEST(RequestParser, FindsThePageAndItsParameters)
{
    const struct {
        QByteArray target, body, page;
        QMap<QByteArray, QString> parameters;
    } cases[] = {
        {"/", "", "", {}},
        {"/TRIGGER?", "", "TRIGGER?", {}},
        {"/x?a=", "", "x?a=", {}},
        {"/x?abc", "", "x", {}},
        {"/?id=3", "", "", {{"id", "3"}}},
        {"/a%41?x%41=a%20b+%C3%a9%2B&&=e&f=a=b", "", "a%41", {{"x%41", "a b é+"}, {"", "e"}, {"f", "a=b"}}},
        {"/x?a=100%&b=%4&c=%zz%%41", "", "x", {{"a", "100%"}, {"b", "%4"}, {"c", "%zz%A"}}},
        {"/x?dim=1&dim=10&m=1", "dim=20", "x", {{"dim", "20"}, {"m", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.constData());
        const HttpRequest request = LoadRequestHeaders("POST " + c.target + " HTTP/1.1\r\ncontent-LENGTH: " +
                                                       QByteArray::number(c.body.size()) + "\r\n\r\n" + c.body);
        EXPECT_EQ(request.state, HttpRequest::State::Complete);
        EXPECT_EQ(request.RequestPage, c.page);
        EXPECT_EQ(request.RequestParameters, c.parameters);
    }
    const HttpRequest request = LoadRequestHeaders("GET / HTTP/1.1\r\nCookie: a=x%41; b; c=1;d=2\r\n\r\n");
    EXPECT_EQ(request.Cookies, (QMap<QByteArray, QByteArray>{{"a", "x%41"}, {"c", "1;d=2"}}));
}

TEST(RequestReader, FindsTheEndOfAHeadOnceHoweverItTricklesIn)
{
    const QByteArray head =
        "POST /?a=1 HTTP/1.1\r\nContent-Length: 3\r\nX-Filler: " + QByteArray(8138, 'x') + "\r\n\r\n";
    ASSERT_EQ(head.size(), 8 * 1024);
    const struct {
        qsizetype piece;
        QByteArray body;
        HttpRequest::State state;
    } cases[] = {
        {1, "b=2", HttpRequest::State::Complete},
        {2, "b=2", HttpRequest::State::Complete},
        {3, "b=2", HttpRequest::State::Complete},
        {1, "b=", HttpRequest::State::BodyIncomplete},
        {4 * 1024, "b=23", HttpRequest::State::BodyTooLong},
        {8 * 1024 + 3, "b=2", HttpRequest::State::Complete},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        const QByteArray bytes = head + c.body;
        RequestReader reader;
        for (qsizetype at = 0; at < bytes.size(); at += c.piece) {
            const HttpRequest::State state = reader.add(bytes.sliced(at, std::min(c.piece, bytes.size() - at)));
            if (at + c.piece < head.size()) {
                ASSERT_EQ(state, HttpRequest::State::HeadIncomplete) << at;
            }
        }
        EXPECT_EQ(reader.request().state, c.state);
        const auto parameters = c.state == HttpRequest::State::Complete
                                    ? QMap<QByteArray, QString>{{"a", "1"}, {"b", "2"}}
                                    : QMap<QByteArray, QString>{{"a", "1"}};
        EXPECT_EQ(reader.request().RequestParameters, parameters);
        EXPECT_EQ(reader.request().getRequestHeader("x-filler").size(), 8138);
        // Each byte is looked at a few times at most, not once for every piece that follows it.
        EXPECT_LE(reader.bytesExamined(), 8 * bytes.size());
        EXPECT_EQ(reader.take().RequestPage, "");
        EXPECT_EQ(reader.request().state, HttpRequest::State::HeadIncomplete);
    }
}

class WebServer : public WebTest {
protected:
    /// Far more than the system's socket buffers hold.
    static QByteArray putLargeFile()
    {
        QByteArray bytes;
        for (int n = 0; bytes.size() < 30'000'000; ++n)
            bytes += QByteArray::number(n).leftJustified(1001, '.');
        putWebFile("large.mp4", bytes);
        return bytes;
    }

    /// Asks for that file and stops reading once it has begun to arrive.
    static void stall(WebClient& client)
    {
        client.socket.setReadBufferSize(1000);
        client.sendGet("/large.mp4");
        ASSERT_TRUE(eventually([&] { return client.socket.bytesAvailable() == 1000; }));
    }

    /// Connections from thirteen addresses in turn, or from one; each has been accepted.
    static std::list<WebClient> crowd(int count, const char* from = nullptr)
    {
        std::list<WebClient> clients;
        for (int n = 0; n < count; ++n) {
            clients.emplace_back(from ? QString(from) : "10.99.0." + QString::number(100 + n % 13));
            runFor(1ms);
        }
        return clients;
    }

    /// The n-th of the LAN's addresses that are not the phone's, from 10.99.0.2 up.
    static QString anAddress(int n) { return "10.99.0." + QString::number(n < 48 ? 2 + n : 3 + n); }

    /// One idle connection from each of the first addresses; each has been accepted.
    static std::list<WebClient> oneEach(int count)
    {
        std::list<WebClient> clients;
        for (int n = 0; n < count; ++n) {
            clients.emplace_back(anAddress(n));
            runFor(1ms);
        }
        return clients;
    }

    static QByteArrayList logEntries()
    {
        const QByteArrayList lines = fileBytes(monthlyLogFile("remote_access", QDate(2031, 1, 5))).split('\n');
        return lines.mid(3, std::max<qsizetype>(lines.size() - 4, 0));
    }

    TestClock clock{QDateTime({2031, 1, 5}, {9, 5, 3})};
};

TEST_F(WebServer, FramesRequestsHoweverTheyArrive)
{
    const QByteArray post = "POST / HTTP/1.1\r\nContent-Length: ";
    const struct {
        QByteArrayList segments;
        int status;  // 0: closed unanswered
    } cases[] = {
        {{"get /INDEX HTTP/1.1\r\n\r\n"}, 200},
        {{"GE", "T / HTTP/1.1\r\nHost: x\r\n\r", "\n"}, 200},
        {{post + "4\r\n\r\n", "pw", "=x"}, 200},
        {{post + "65536\r\n\r\n", QByteArray(65536, 'x')}, 200},
        {{"GET / HTTP/1.1\r\n\r\nGET /nothing HTTP/1.1\r\n\r\n"}, 200},
        {{"GET /?a HTTP/1.1\r\n\r\n"}, 404},
        {{"HEAD / HTTP/1.1\r\n\r\n"}, 501},
        {{"GET index HTTP/1.1\r\n\r\n"}, 501},
        {{"\r\n\r\n"}, 501},
        {{post + "3\r\n\r\npw=x"}, 500},
        {{post + "65537\r\n\r\n" + QByteArray(200'000, 'x')}, 500},
        {{post + "99999999999999999999999\r\n\r\n"}, 500},
        {{"GET /" + QByteArray(65536, 'x') + " HTTP/1.1\r\n\r\n"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segments.first().left(60).constData());
        WebClient client;
        for (const QByteArray& segment : c.segments) {
            runFor(20ms);
            client.send(segment);
        }
        const WebReply reply = client.reply();
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.header("Server").startsWith("Lumivesta™ "), c.status != 0);
        EXPECT_TRUE(eventually([&] { return client.isClosed(); }));
        EXPECT_EQ(client.socket.bytesAvailable(), 0);
    }
}

TEST_F(WebServer, AnswersACallerThatHasFinishedSending)
{
    const QByteArray bytes = putLargeFile();
    WebClient client;
    client.sendGet("/large.mp4");
    shutdown(static_cast<int>(client.socket.socketDescriptor()), SHUT_WR);
    EXPECT_TRUE(client.reply().body == bytes);
}

TEST_F(WebServer, GivesARequestTenSecondsInAll)
{
    WebClient silent, dripping, shortBody;
    dripping.send("GET / HT");
    shortBody.send("POST / HTTP/1.1\r\nContent-Length: 9\r\n\r\npw=x");
    ASSERT_EQ(webGet("/").status, 200);
    clock.now = clock.now.addSecs(9);
    dripping.send("TP");
    runFor(700ms);
    EXPECT_FALSE(silent.isClosed() || dripping.isClosed() || shortBody.isClosed());

    clock.now = clock.now.addSecs(1);
    EXPECT_EQ(silent.reply().head, "");
    EXPECT_EQ(dripping.reply().head, "");
    EXPECT_EQ(shortBody.reply().body, "<html><p>500 - Internal Server Error</p></html>");
}

TEST_F(WebServer, ServesOnlyRegularFilesDirectlyInsideItsFolder)
{
    putWebFile("play.png", "picture");
    putWebFile("sub/inner.png", "secret");
    putWebFile("a.js", "name too short");
    putWebFile("lumivesta", "the page of that name comes first");
    const QString preferences = prefs::dataPath("Lumivesta_prefs.xml");
    ASSERT_TRUE(QFile::link(preferences, prefs::dataPath("www/link.xml")));
    ASSERT_EQ(mkfifo(qPrintable(prefs::dataPath("www/pipe.png")), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(prefs::dataPath("www/status")));

    for (const QByteArray& target : QByteArrayList{
             "/../Lumivesta_prefs.xml", "/..%2fLumivesta_prefs.xml", "/" + preferences.toUtf8(), "/sub/inner.png",
             "/sub/../play.png", "/./play.png", QByteArray("/play.png\0x", 11), "/link.xml", "/pipe.png", "/a.js"})
        EXPECT_EQ(webGet(target).body, "<html><p>404 - Page Not Found</p></html>") << target.constData();
    EXPECT_THAT(webGet("/status").body, Holds("Total energy consumption"));
    EXPECT_THAT(webGet("/lumivesta").body, Holds("<html>"));

    clock.now = QDateTime({2031, 1, 1}, {0, 30, 0}, Qt::OffsetFromUTC, 3600);
    const WebReply reply = webGet("/play.png?20310105090503");
    EXPECT_EQ(reply.head + reply.body,
              "HTTP/1.1 200 OK\r\nServer: " + reply.header("Server") +
                  "\r\nDate: Tue, 31 Dec 2030 23:30:00 GMT\r\nContent-Type: image/png\r\n"
                  "Cache-Control: max-age=604800\r\nAccept-Ranges: bytes\r\nContent-Length: 7\r\n\r\npicture");
}

TEST_F(WebServer, SendsExactlyTheRangeThatIsAskedFor)
{
    putWebFile("digits.txt", "0123456789");
    const struct {
        QByteArray range, body, announced;
    } cases[] = {
        {"bytes=2-5", "2345", "2-5"},
        {"bytes=0-0", "0", "0-0"},
        {"bytes=5-5", "5", "5-5"},
        {"bytes=7-", "789", "7-9"},
        {"bytes=8-10", "89", "8-9"},
        {"bytes=-3", "789", "7-9"},
        {"bytes=-99999999999999999999", "0123456789", "0-9"},
        {"items=0-1,5-6", "01", "0-1"},
        {"bytes=6-2"},
        {"bytes=0-11"},
        {"bytes=10-"},
        {"bytes=10-10"},
        {"bytes=-0"},
        {"bytes=4"},
        {"0-4"},
        {"bytes=18446744073709551617-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range.constData());
        WebClient client;
        client.sendGet("/digits.txt", "Range: " + c.range + "\r\n");
        ASSERT_TRUE(eventually([&] { return client.isClosed(); }));
        const WebReply reply = client.reply();
        EXPECT_EQ(reply.status, c.body.isEmpty() ? 416 : 206);
        EXPECT_EQ(reply.body, c.body);
        EXPECT_EQ(reply.header("Content-Length"), QByteArray::number(c.body.size()));
        EXPECT_EQ(reply.header("Content-Range"), c.body.isEmpty() ? "" : "bytes " + c.announced + "/10");
    }
}

TEST_F(WebServer, KeepsAConnectionOnlyAfterARange)
{
    const QByteArray bytes = putLargeFile();
    putWebFile("empty.txt", "");
    WebClient client;
    client.sendGet("/large.mp4", "Connection: Keep-Alive\r\nRange: bytes=5-3000004\r\n");
    EXPECT_TRUE(client.reply().body == bytes.mid(5, 3'000'000));
    clock.now = clock.now.addSecs(9);
    runFor(700ms);
    client.sendGet("/empty.txt", "Connection: keep-alive\r\n");
    EXPECT_EQ(client.reply().status, 200);
    EXPECT_TRUE(eventually([&] { return client.isClosed(); }));
}

TEST_F(WebServer, ARequestThatWaitedIsAnsweredOnceWhateverItsPeerSendsAsItsPlaceComes)
{
    putWebFile("logo.png", "picture");
    const auto askForPart = [](WebClient& client, int byte) {
        client.sendGet("/logo.png", QString("Connection: keep-alive\r\nRange: bytes=%1-%1\r\n").arg(byte).toLatin1());
    };
    // The caller holds his share, so his next connection waits with its request whole.
    std::list<WebClient> share = crowd(16, PhoneAddress);
    WebClient player;
    askForPart(player, 0);
    runFor(100ms);
    ASSERT_EQ(player.socket.bytesAvailable(), 0);

    // One of his places is given up, and his pipelined next request comes right after, in the same turn of the main
    // loop. The next turn hands the place over, and those bytes have the connection serve its request there, before
    // the call that was queued for it runs.
    std::array<int, 2> pipe{};
    ASSERT_EQ(pipe2(pipe.data(), O_CLOEXEC), 0);
    QSocketNotifier justAfter(pipe[0], QSocketNotifier::Read);
    QObject::connect(&justAfter, &QSocketNotifier::activated, [&] {
        justAfter.setEnabled(false);
        askForPart(player, 1);
    });
    share.front().socket.close();
    ASSERT_EQ(write(pipe[1], "x", 1), 1);
    std::this_thread::sleep_for(50ms);
    // As the program's main loop runs, which deletes a connection that has closed in its next turn.
    QEventLoop mainLoop;
    QTimer::singleShot(300ms, &mainLoop, &QEventLoop::quit);
    mainLoop.exec();

    // Its part comes once, and nothing after it: the request that came before that answer is not answered, as any
    // that comes before the answer of the last, and the connection is kept for the next part.
    const WebReply reply = player.reply();
    EXPECT_EQ(reply.status, 206);
    EXPECT_EQ(reply.body, "p");
    runFor(300ms);
    EXPECT_EQ(player.socket.bytesAvailable(), 0);
    EXPECT_FALSE(player.isClosed());
    askForPart(player, 2);
    EXPECT_EQ(player.reply().body, "c");
    close(pipe[0]);
    close(pipe[1]);
}

TEST_F(WebServer, DropsCallersThatStallOrIdle)
{
    prefs::setprefsvalue("logweb", "1");
    putLargeFile();
    WebClient stalled, idle;
    stall(stalled);
    idle.sendGet("/large.mp4", "Connection: keep-alive\r\nRange: bytes=0-0\r\n");
    EXPECT_EQ(idle.reply().status, 206);
    idle.send("GET / HT");
    clock.now = clock.now.addSecs(9);
    runFor(700ms);
    EXPECT_THAT(logEntries(), ElementsAre());

    // The next request has as long to come as the first: holding a place takes a login.
    clock.now = clock.now.addSecs(1);
    EXPECT_TRUE(eventually([&] { return idle.isClosed(); }));
    EXPECT_THAT(logEntries(), ElementsAre(Holds("\"GET /large.mp4\" 206 ")));
    clock.now = clock.now.addSecs(289);
    runFor(700ms);
    EXPECT_EQ(logEntries().size(), 1);
    EXPECT_TRUE(eventually([&] {
        clock.now = clock.now.addSecs(10);
        return logEntries().size() == 2;
    }));
}

TEST_F(WebServer, ClosesWhenAFileEndsEarlyOrCannotBeRead)
{
    prefs::setprefsvalue("logweb", "1");
    putLargeFile();
    WebClient client;
    stall(client);
    ASSERT_TRUE(QFile::resize(prefs::dataPath("www/large.mp4"), 20'000'000));
    client.socket.setReadBufferSize(0);
    EXPECT_EQ(client.reply().body.size(), 20'000'000);
    EXPECT_THAT(logEntries(), ElementsAre(Holds("\"GET /large.mp4\" 500 ")));

    // A regular file that not even root may read.
    const QString unreadable = QDir::home().filePath("unreadable.mp4");
    putFile(unreadable, "");
    ASSERT_EQ(mount("/proc/sys/vm/drop_caches", qPrintable(unreadable), nullptr, MS_BIND, nullptr), 0);
    Movie(movieLibrary().append("movie").node()).setPath(unreadable);
    EXPECT_EQ(webGet("/movies?id=1").head, "");
    EXPECT_THAT(logEntries().value(1), Holds("\"GET /movies?id=1\" 500 0 "));
    umount(qPrintable(unreadable));
}

TEST_F(WebServer, ServesAHundredAtOnceAndTheNextWhenOneLeaves)
{
    std::list<WebClient> holders = crowd(100);
    // Of an address that holds as many as any other, so that it takes nobody's place.
    WebClient next("10.99.0.100");
    next.sendGet("/");
    runFor(300ms);
    EXPECT_EQ(next.socket.bytesAvailable(), 0);
    holders.pop_back();
    EXPECT_EQ(next.reply().status, 200);
}

TEST_F(WebServer, AWaitingCallerGoesBeforeOnesThatHoldMorePlaces)
{
    std::list<WebClient> holders = crowd(100);
    std::list<WebClient> more = crowd(5, "10.99.0.100");
    for (WebClient& client : more)
        client.sendGet("/");
    // It holds one place fewer than 10.99.0.100: too few more to take one, enough to go first.
    WebClient next("10.99.0.112");
    next.send("GET / HT");
    runFor(300ms);
    EXPECT_EQ(next.socket.bytesAvailable(), 0);
    holders.pop_back();
    runFor(300ms);
    EXPECT_EQ(std::ranges::count_if(more, [](WebClient& client) { return client.socket.bytesAvailable() > 0; }), 0);
    next.send("TP/1.1\r\n\r\n");
    EXPECT_EQ(next.reply().status, 200);
}

TEST_F(WebServer, NoCrowdFromOneCallerKeepsTheOwnerOrACameraWaiting)
{
    constexpr const char* Intruder = "10.99.0.66";
    constexpr const char* Owner = "10.99.0.70";
    constexpr const char* Porch = "10.99.0.60";
    addCamera("Porch", Porch);
    putWebFile("logo.png", "picture");
    const auto askForTheLogo = [](WebClient& client) {
        client.sendGet("/logo.png", "Connection: keep-alive\r\nRange: bytes=0-0\r\n");
    };
    // Kept after a part of a file and asking again before their time runs out, or idle and reopened as they close.
    for (const bool keptAlive : {true, false}) {
        SCOPED_TRACE(keptAlive ? "kept alive" : "idle");
        std::list<WebClient> intruders;
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(round);
            std::erase_if(intruders, [](const WebClient& client) { return client.isClosed(); });
            while (intruders.size() < 200) {
                intruders.emplace_back(Intruder);
                if (keptAlive)
                    askForTheLogo(intruders.back());
                runFor(1ms);
            }
            runFor(300ms);
            for (WebClient& client : intruders) {
                if (keptAlive && client.socket.bytesAvailable() > 0 && !client.socket.readAll().isEmpty())
                    askForTheLogo(client);
            }
            // Its share of the places served and of those waiting; the rest were closed at once.
            EXPECT_EQ(std::ranges::count_if(intruders, [](const WebClient& client) { return !client.isClosed(); }), 32);

            // The other places are free for both, and would not free while the clock stands still.
            EXPECT_EQ(webGet("/", "", Owner).status, 200);
            EXPECT_THAT(webGet("/TRIGGER", "", Porch).body, Holds("OK!"));

            clock.now = clock.now.addSecs(8);
            runFor(700ms);
        }
    }
}

TEST_F(WebServer, AddressesThatTogetherHoldEveryPlaceKeepOutNoOneWhoHoldsFewer)
{
    // Thirteen addresses hold all the places served and all those that wait, within the share of each.
    std::list<WebClient> crowding = crowd(200);
    WebClient owner(PhoneAddress);
    owner.sendGet("/");
    EXPECT_EQ(owner.reply().status, 200);
    // One that gave way was the oldest of an address that holds the most, and no other.
    EXPECT_TRUE(eventually([&] { return crowding.front().isClosed(); }));
    EXPECT_EQ(std::ranges::count_if(crowding, &WebClient::isClosed), 1);

    // Nor can the crowd take the owner's place in turn: its addresses hold more than he does.
    WebClient held(PhoneAddress);
    held.send("GET / HT");
    std::list<WebClient> more = crowd(26);
    runFor(300ms);
    EXPECT_FALSE(held.isClosed());
    held.send("TP/1.1\r\n\r\n");
    EXPECT_EQ(held.reply().status, 200);
}

TEST_F(WebServer, IdleConnectionsGiveWayBeforeTheOwnersMovie)
{
    const QByteArray movie = putLargeFile();
    putWebFile("logo.png", "picture");
    // The owner holds two places and ninety-eight addresses one each, idle.
    for (const bool bothSending : {false, true}) {
        SCOPED_TRACE(bothSending ? "two movies" : "a movie and a page between requests");
        WebClient owner, other;
        stall(owner);
        if (bothSending) {
            stall(other);
        } else {
            other.sendGet("/logo.png", "Connection: keep-alive\r\nRange: bytes=0-0\r\n");
            ASSERT_EQ(other.reply().status, 206);
        }
        std::list<WebClient> idle = oneEach(98);
        WebClient newcomer(anAddress(98));
        newcomer.sendGet("/");
        runFor(300ms);
        // The owner holds the most, so he makes room: with his idle place or, when he has none, with the place of
        // his oldest movie. An idle place of someone who holds fewer spares neither.
        EXPECT_EQ(other.isClosed(), !bothSending);
        EXPECT_GT(newcomer.socket.bytesAvailable(), 0);
        EXPECT_EQ(newcomer.reply().status, 200);
        EXPECT_EQ(std::ranges::count_if(idle, &WebClient::isClosed), 0);
        for (WebClient* client : {&owner, &other})
            client->socket.setReadBufferSize(0);
        EXPECT_LT((bothSending ? owner : other).reply().body.size(), movie.size());
        EXPECT_TRUE((bothSending ? other : owner).reply().body == movie);
    }
}

TEST_F(WebServer, AFewAddressesKeepNobodyOutWhateverTheirConnectionsDo)
{
    prefs::setprefsvalue("logweb", "1");
    const QByteArray large = putLargeFile();
    putWebFile("logo.png", "picture");
    // The one idle connection is of an address that holds too few to give way, or of the owner's own phone.
    for (const QString& idleOne : {anAddress(7), QString(PhoneAddress)}) {
        SCOPED_TRACE(idleOne.toStdString());
        // Each round leaves 101 lines once its connections are gone: every place, and the owner's page.
        ASSERT_TRUE(eventually([&] { return logEntries().size() % 101 == 0; }));
        // Seven addresses fill 99 places with answers that they do not read; the first holds the most.
        std::list<WebClient> crowd;
        for (int n = 0; n < 99; ++n)
            stall(crowd.emplace_back(anAddress(n % 7)));
        WebClient idle(idleOne);
        idle.sendGet("/logo.png", "Connection: keep-alive\r\nRange: bytes=0-0\r\n");
        ASSERT_EQ(idle.reply().status, 206);
        // Of the first address, only the oldest connection has taken anything for seconds.
        clock.now = clock.now.addSecs(5);
        crowd.front().socket.setReadBufferSize(1'000'000);
        runFor(700ms);

        const qsizetype logged = logEntries().size();
        EXPECT_EQ(webGet("/").status, 200);
        // One of the first address's gave way, and no other: the second, which has taken nothing.
        EXPECT_TRUE(eventually([&] { return logEntries().size() == logged + 2; }));
        EXPECT_THAT(logEntries().mid(logged),
                    UnorderedElementsAre(Holds("\"GET /\" 200 "), Holds(anAddress(0).toUtf8() + " - - ")));
        WebClient& takenNothing = *std::next(crowd.begin(), 7);
        takenNothing.socket.setReadBufferSize(0);
        EXPECT_LT(takenNothing.reply().body.size(), large.size());
        EXPECT_FALSE(idle.isClosed());
    }
}

TEST_F(WebServer, AMovieAskedForInPartsPlaysOnAsOneAskedForWhole)
{
    const QByteArray movie = putLargeFile();
    const QString path = QDir::home().filePath("movie.mp4");
    putFile(path, movie);
    Movie(movieLibrary().append("movie").node()).setPath(path);
    putWebFile("logo.png", "picture");
    WebClient player, page;
    // As a phone's player does: one part, and the next once it has come, over the one connection.
    const auto askForPart = [&](int part) {
        constexpr int Size = 1'000'000;
        player.sendGet("/movies?id=1", QString("Connection: keep-alive\r\nRange: bytes=%1-%2\r\n")
                                           .arg(part * Size)
                                           .arg(part * Size + Size - 1)
                                           .toLatin1());
        return player.reply().body == movie.mid(part * Size, Size);
    };
    EXPECT_TRUE(askForPart(0));
    page.sendGet("/logo.png", "Connection: keep-alive\r\nRange: bytes=0-0\r\n");
    ASSERT_EQ(page.reply().status, 206);
    std::list<WebClient> idle = oneEach(98);
    WebClient newcomer(anAddress(98));
    newcomer.sendGet("/");
    EXPECT_EQ(newcomer.reply().status, 200);
    EXPECT_TRUE(eventually([&] { return page.isClosed(); }));
    EXPECT_TRUE(askForPart(1));
    EXPECT_TRUE(askForPart(2));
    EXPECT_EQ(std::ranges::count_if(idle, &WebClient::isClosed), 0);
}

/// The server's sockets on port 8080 as the system lists them, the fields of each: the state is the fourth, and the
/// fifth ends with what it holds unread (for the listener, the connections that it has yet to accept).
std::vector<QByteArrayList> socketsOfTheServer()
{
    std::vector<QByteArrayList> sockets;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        for (const QByteArray& line : fileBytes(table).split('\n')) {
            if (QByteArrayList fields = line.simplified().split(' '); fields.size() > 4 && fields[1].endsWith(":1F90"))
                sockets.push_back(std::move(fields));
        }
    }
    return sockets;
}

/// The server's connections on port 8080 whose peer has closed and that it still holds.
qsizetype closedByTheirPeer()
{
    constexpr const char* CloseWait = "08";
    return std::ranges::count_if(socketsOfTheServer(),
                                 [](const QByteArrayList& fields) { return fields[3] == CloseWait; });
}

/// The connections to port 8080 that the system has made and the server has yet to accept.
qsizetype notYetAccepted()
{
    constexpr const char* Listening = "0A";
    qsizetype count = 0;
    for (const QByteArrayList& fields : socketsOfTheServer()) {
        if (fields[3] == Listening)
            count += fields[4].split(':').value(1).toLongLong(nullptr, 16);
    }
    return count;
}

/// Waits until the system has done what the condition says, without running the main loop, which would act on it.
bool inTheSystemSoon(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST_F(WebServer, APhoneThatPlaysAMovieGetsItsPagesBesideFiftyAddressesThatHoldTwoPlacesEach)
{
    prefs::setprefsvalue("password", "sesame");
    const QByteArray movie = putLargeFile();
    const QString path = QDir::home().filePath("movie.mp4");
    putFile(path, movie);
    Movie(movieLibrary().append("movie").node()).setPath(path);
    // The crowd's connections are idle, or hold answers that they do not read (a file of a login of theirs, which
    // is no song or movie).
    for (const bool reading : {false, true}) {
        SCOPED_TRACE(reading ? "unread answers" : "idle");
        WebClient player;
        int part = 0;
        const auto askForPart = [&] {
            constexpr int Size = 1'000'000;
            player.sendGet("/movies?id=1&pw=sesame", QString("Connection: keep-alive\r\nRange: bytes=%1-%2\r\n")
                                                         .arg(part * Size)
                                                         .arg(part * Size + Size - 1)
                                                         .toLatin1());
            ++part;
            return player.reply().body == movie.mid((part - 1) * Size, Size);
        };
        ASSERT_TRUE(askForPart());
        std::list<WebClient> crowd;
        for (int n = 0; n < 100; ++n) {
            WebClient& client = crowd.emplace_back(anAddress(n / 2));
            if (reading) {
                client.socket.setReadBufferSize(1000);
                client.sendGet("/large.mp4?pw=sesame");
            }
            runFor(1ms);
        }
        runFor(300ms);
        if (reading)
            clock.now = clock.now.addSecs(4);
        runFor(700ms);

        // Its pages and its fresh logins come through, and the movie plays on. A page that found no place would wait
        // as long as the clock stands still: the first ends the test.
        QByteArray cookie;
        for (int page = 0; page < 30; ++page) {
            SCOPED_TRACE(page);
            const WebReply reply = page % 6 == 0 ? webPost("/", "pw=sesame") : webGet("/lumivesta", cookie);
            ASSERT_EQ(reply.status, 200) << "no place for the page";
            if (page % 6 == 0) {
                EXPECT_FALSE(reply.header("Set-Cookie").isEmpty());
                cookie = reply.cookieLine();
            } else {
                EXPECT_FALSE(reply.body.contains("type=\"password\"")) << "the login form";
            }
            if (page % 3 == 0) {
                ASSERT_TRUE(askForPart());
            }
        }
        // A page took the place of one of the crowd's at most, and then only of an address that held two.
        EXPECT_LE(std::ranges::count_if(crowd, &WebClient::isClosed), 30);
        for (auto first = crowd.begin(); first != crowd.end(); std::advance(first, 2))
            EXPECT_FALSE(first->isClosed() && std::next(first)->isClosed());
    }
}

TEST_F(WebServer, OnlyAPlayerTakesAPlaceFromOneWhoHoldsOneMoreAndOnlyFromOneWhoPlaysNothing)
{
    const QString path = QDir::home().filePath("movie.mp4");
    putFile(path, "movie");
    Movie(movieLibrary().append("movie").node()).setPath(path);
    // A part of the movie, and the next one due: the caller plays it.
    const auto play = [](WebClient& client) {
        client.sendGet("/movies?id=1", "Connection: keep-alive\r\nRange: bytes=0-0\r\n");
        EXPECT_EQ(client.reply().status, 206);
    };
    const struct {
        bool phonePlays, crowdPlays, servedAtOnce;
    } cases[] = {
        {true, false, true},
        {false, false, false},
        {true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "phone plays " << c.phonePlays << ", crowd plays " << c.crowdPlays);
        ASSERT_TRUE(eventually([] { return closedByTheirPeer() == 0; }));
        // The phone holds one place, forty-nine addresses two each (one of them playing, or both idle), one address
        // the last.
        WebClient phone;
        if (c.phonePlays)
            play(phone);
        std::list<WebClient> crowd;
        for (int n = 0; n < 99; ++n) {
            WebClient& client = crowd.emplace_back(anAddress(n / 2));
            if (c.crowdPlays && n % 2 == 0 && n < 98)
                play(client);
            runFor(1ms);
        }
        WebClient page;
        page.sendGet("/");
        runFor(300ms);
        EXPECT_EQ(page.socket.bytesAvailable() > 0, c.servedAtOnce);
        // The place of the oldest idle connection of one who holds two, or none.
        EXPECT_EQ(crowd.front().isClosed(), c.servedAtOnce);
        EXPECT_EQ(std::ranges::count_if(crowd, &WebClient::isClosed), c.servedAtOnce ? 1 : 0);
        // The page that waits is served when a place frees.
        crowd.back().socket.close();
        EXPECT_EQ(page.reply().status, 200);
        EXPECT_FALSE(phone.isClosed());
    }
}

TEST_F(WebServer, AConnectionThatItsPeerHasClosedGivesItsPlaceBackAtOnce)
{
    std::list<WebClient> holders = crowd(100);
    // An address's sixteen that wait, their requests whole, are given up as a browser gives up.
    std::list<WebClient> waiting = crowd(16, "10.99.0.100");
    for (WebClient& client : waiting)
        client.sendGet("/");
    runFor(300ms);
    EXPECT_EQ(std::ranges::count_if(waiting, &WebClient::isClosed), 0);
    for (WebClient& client : waiting)
        client.socket.close();
    EXPECT_TRUE(eventually([] { return closedByTheirPeer() == 0; }, 2s));
    // Their places are free again: none of the address's next sixteen is closed at once.
    std::list<WebClient> more = crowd(16, "10.99.0.100");
    runFor(300ms);
    EXPECT_EQ(std::ranges::count_if(more, &WebClient::isClosed), 0);

    // So are the places of one served that was idle and of one whose head had half come, and each of the sixteen is
    // answered in turn.
    holders.front().send("GET / HT");
    runFor(100ms);
    holders.front().socket.close();
    std::next(holders.begin())->socket.close();
    EXPECT_TRUE(eventually([] { return closedByTheirPeer() == 0; }, 2s));
    for (WebClient& client : more)
        client.sendGet("/");
    for (WebClient& client : more)
        EXPECT_EQ(client.reply().status, 200);
}

TEST_F(WebServer, AFreedPlaceGoesToOneThatStillWaitsNotToOneWhosePeerHasGone)
{
    SKIP_UNDER_THE_SANITIZERS();
    constexpr const char* Porch = "10.99.0.110";
    addCamera("Porch", Porch);
    // Every place is held, each by another address, one by the camera; two of the phone's connections wait.
    WebClient camerasOwn(Porch);
    camerasOwn.send("GET /TRIGGER HT");
    std::list<WebClient> idle = oneEach(99);
    WebClient gaveUp, waits;
    gaveUp.sendGet("/");
    waits.sendGet("/");
    runFor();
    ASSERT_EQ(waits.socket.bytesAvailable(), 0);

    // Without a descriptor the listener holds back; once it takes connections again (this one it closes, beyond the
    // reserve), its turn in the main loop comes after those of the connections that wait.
    WebClient knock(anAddress(0));
    ASSERT_TRUE(inTheSystemSoon([] { return notYetAccepted() == 1; }));
    {
        const NoDescriptorsLeft none;
        runFor();
    }
    NoDescriptorsLeft reserve(8);
    ASSERT_TRUE(eventually([&] { return knock.isClosed(); }));

    // In one turn the first of the two gives up, and the camera calls beyond the reserve: its own connection gives way,
    // and the place that it frees is handed on before the camera's call takes a spare one, which it then holds.
    gaveUp.socket.close();
    WebClient camera(Porch);
    camera.send("GET /TRIGGER HT");
    ASSERT_TRUE(inTheSystemSoon([] { return closedByTheirPeer() == 1 && notYetAccepted() == 1; }));
    EXPECT_EQ(waits.reply().status, 200);
    camera.send("TP/1.1\r\n\r\n");
    EXPECT_THAT(camera.reply().body, Holds("OK!"));
}

TEST_F(WebServer, AnAddressIsServedAndWaitsOnItsShareBesideAnswersThatHaveGoneOut)
{
    putWebFile("logo.png", "picture");
    // Sixteen answers of an address have gone out whole; its peer has them and has yet to close, as a browser or a
    // load tool that opens its next connections meanwhile.
    std::list<WebClient> answered = crowd(16, PhoneAddress);
    for (WebClient& client : answered) {
        client.socket.setReadBufferSize(1);
        client.sendGet("/logo.png");
    }
    ASSERT_TRUE(eventually([&] {
        return std::ranges::all_of(answered, [](WebClient& client) { return client.socket.bytesAvailable() == 1; });
    }));

    // Its next sixteen are served in their places and sixteen more wait: none is closed before its answer. A
    // further one is.
    std::list<WebClient> next = crowd(32, PhoneAddress);
    for (WebClient& client : next)
        client.send("GET / HT");
    runFor(300ms);
    ASSERT_EQ(std::ranges::count_if(next, &WebClient::isClosed), 0);
    WebClient further;
    EXPECT_TRUE(eventually([&] { return further.isClosed(); }));
    for (WebClient& client : next)
        client.send("TP/1.1\r\n\r\n");
    for (WebClient& client : next) {
        ASSERT_EQ(client.reply().status, 200);
        client.socket.close();
    }
    // The answers that gave way had gone out whole, and still come.
    for (WebClient& client : answered) {
        client.socket.setReadBufferSize(0);
        EXPECT_EQ(client.reply().body, "picture");
    }
}

TEST_F(WebServer, WithEveryPlaceHeldACallersNextConnectionTakesThePlaceOfHisOwnThatIsAnswered)
{
    putWebFile("logo.png", "picture");
    WebClient answered;
    answered.socket.setReadBufferSize(1);
    answered.sendGet("/logo.png");
    ASSERT_TRUE(eventually([&] { return answered.socket.bytesAvailable() == 1; }));
    std::list<WebClient> idle = oneEach(99);
    // No place frees while the clock stands still: the page is served in the place of the answered one.
    EXPECT_EQ(webGet("/").status, 200);
    EXPECT_EQ(std::ranges::count_if(idle, &WebClient::isClosed), 0);
    answered.socket.setReadBufferSize(0);
    EXPECT_EQ(answered.reply().body, "picture");
}

TEST_F(WebServer, ACameraPastTheSparePlacesTakesAnIdleOne)
{
    const QByteArray movie = putLargeFile();
    WebClient owner;
    stall(owner);
    std::list<WebClient> idle = oneEach(99);
    // Ten cameras hold the spare places, their requests under way; all hold as many places as anyone.
    std::list<WebClient> cameras;
    for (int n = 99; n < 110; ++n) {
        addCamera("Camera " + QString::number(n), anAddress(n));
        cameras.emplace_back(anAddress(n)).send("GET /TRIGGER HT");
        runFor(1ms);
    }
    // The eleventh, past them.
    cameras.back().send("TP/1.1\r\n\r\n");
    EXPECT_THAT(cameras.back().reply().body, Holds("OK!"));
    cameras.pop_back();
    EXPECT_TRUE(eventually([&] { return idle.front().isClosed(); }));
    EXPECT_EQ(std::ranges::count_if(idle, &WebClient::isClosed), 1);
    for (WebClient& camera : cameras) {
        camera.send("TP/1.1\r\n\r\n");
        EXPECT_THAT(camera.reply().body, Holds("OK!"));
    }
    owner.socket.setReadBufferSize(0);
    EXPECT_TRUE(owner.reply().body == movie);
}

TEST_F(WebServer, NoCrowdKeepsACameraOut)
{
    constexpr const char* Porch = "10.99.0.60";
    constexpr const char* Hijacked = "10.99.0.61";
    addCamera("Porch", Porch);
    addCamera("Garden", Hijacked);

    // Anyone can take a camera's address, so a camera too keeps to its share.
    std::list<WebClient> hijacked = crowd(17, Hijacked);
    EXPECT_TRUE(eventually([&] { return hijacked.front().isClosed(); }));
    EXPECT_EQ(std::ranges::count_if(hijacked, &WebClient::isClosed), 1);
    hijacked.clear();
    runFor();

    std::list<WebClient> many = crowd(201);
    EXPECT_TRUE(eventually([&] { return many.back().isClosed(); }));
    EXPECT_THAT(webGet("/TRIGGER", "", Porch).body, Holds("OK!"));
    EXPECT_EQ(std::ranges::count_if(many, &WebClient::isClosed), 1);

    // Even with the spare places held, the oldest connection of whoever holds the most gives way.
    hijacked = crowd(10, Hijacked);
    EXPECT_THAT(webGet("/TRIGGER", "", Porch).body, Holds("OK!"));
    EXPECT_TRUE(eventually([&] { return hijacked.front().isClosed(); }));
    EXPECT_EQ(std::ranges::count_if(many, &WebClient::isClosed), 1);
}

TEST_F(WebServer, AStrangerAtACamerasAddressOnAnotherLinkWaitsAsAnyoneElse)
{
    const TwoLinks links;
    addCamera("Porch", "fe80::7%cA0");
    std::list<WebClient> idle = oneEach(100);
    // Nobody holds more than he does: he waits, where the camera takes a spare place.
    const std::unique_ptr<WebClient> stranger = links.callerOn("cB0");
    stranger->sendGet("/");
    std::unique_ptr<WebClient> camera = links.callerOn("cA0");
    camera->sendGet("/");
    EXPECT_EQ(camera->reply().status, 200);
    runFor();
    EXPECT_EQ(stranger->socket.bytesAvailable(), 0);
    camera.reset();
    idle.pop_back();
    EXPECT_EQ(stranger->reply().status, 200);
}

TEST_F(WebServer, ACameraPastTheReserveTakesThePlaceOfItsOwnAddresssOldestConnection)
{
    SKIP_UNDER_THE_SANITIZERS();
    const QByteArray movie = putLargeFile();
    // Of the LAN, or of one IPv6 network, where the phone's address is a neighbour of the camera's.
    for (const char* address : {"fd00:99::50", "fd00:99::60"})
        ASSERT_EQ(QProcess::execute("ip", {"address", "replace", QString(address) + "/64", "dev", "lo", "nodad"}), 0);
    const struct {
        const char *camera, *phone;
    } cases[] = {{"10.99.0.60", "10.99.0.50"}, {"fd00:99::60", "fd00:99::50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.camera);
        addCamera(c.camera, c.camera);
        // The phone's movie is the oldest connection; the camera holds one, and another address the most.
        WebClient phone(c.phone);
        stall(phone);
        WebClient camerasOwn(c.camera);
        camerasOwn.send("GET /TRIGGER HT");
        std::list<WebClient> others = crowd(2, "10.99.0.70");
        runFor();
        {
            NoDescriptorsLeft noDescriptors(8);
            EXPECT_THAT(webGet("/TRIGGER", "", c.camera).body, Holds("OK!"));
        }
        EXPECT_TRUE(eventually([&] { return camerasOwn.isClosed(); }));
        EXPECT_EQ(std::ranges::count_if(others, &WebClient::isClosed), 0);
        phone.socket.setReadBufferSize(0);
        EXPECT_TRUE(phone.reply().body == movie);
    }
}

TEST_F(WebServer, ACamerasCallThatHasComeIsAnsweredWhateverFollowsItFromItsAddress)
{
    SKIP_UNDER_THE_SANITIZERS();
    constexpr const char* Camera = "10.99.0.60";
    addCamera(Camera, Camera);
    const QByteArray call = "GET /TRIGGER HTTP/1.1\r\n\r\n";
    // Anyone may take a camera's address. Past the reserve, or past the address's share, each connection from it
    // takes the place of another. The call is followed from the address, before the program has read it, by
    // connections that have sent nothing yet or by the camera's next call; or the program took it before its request
    // came.
    const struct {
        const char* name;
        int crowd;  // idle connections from the camera's address
        bool pastTheReserve;
        bool takenBeforeItsRequest;
        int idleFollowing;
        int callsFollowing;
    } cases[] = {
        {"behind a crowd", 2, true, false, 4, 0},
        {"taken before its request came", 2, true, true, 4, 0},
        {"called again at once", 0, true, false, 0, 1},
        {"past its share, with descriptors to spare", 16, false, false, 17, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Another address holds two places, which the camera may take when none of its own address's is idle.
        std::list<WebClient> held = crowd(c.crowd, Camera);
        held.splice(held.end(), crowd(2, "10.99.0.70"));
        std::optional<NoDescriptorsLeft> noDescriptors;
        if (c.pastTheReserve)
            noDescriptors.emplace(16);
        WebClient camera(Camera);
        if (c.takenBeforeItsRequest)
            runFor();
        camera.send(call);
        std::list<WebClient> idle;
        std::list<WebClient> calls;
        for (int n = 0; n < c.idleFollowing; ++n)
            idle.emplace_back(Camera);
        for (int n = 0; n < c.callsFollowing; ++n)
            calls.emplace_back(Camera).send(call);

        EXPECT_THAT(camera.reply().body, Holds("OK!"));
        for (WebClient& next : calls)
            EXPECT_THAT(next.reply().body, Holds("OK!"));
    }
}

TEST_F(WebServer, AStopEndsOpenConnectionsAndOnlyThenThePortChanges)
{
    WebClient open;
    open.send("GET / HT");
    prefs::setprefsvalue("port", "8081");
    StartWebInterface();
    EXPECT_EQ(webGet("/").status, 200);

    StopWebInterface();
    open.send("TP/1.1\r\n\r\n");
    EXPECT_EQ(open.reply().status, 0);
    EXPECT_TRUE(WebClient().isClosed());
    StartWebInterface();
    EXPECT_EQ(LumivestaRemoteServer->serverPort(), 8081);
}

TEST(WebStart, StaysOffWhileThePasswordsCannotBeRead)
{
    putFile(prefs::dataPath("Lumivesta_prefs.xml"), "<Lumivesta><password>");
    const Service<HTTPServerSock1> server{LumivestaRemoteServer};
    StartWebInterface();
    EXPECT_FALSE(LumivestaRemoteServer->isListening());
}

TEST_F(WebServer, LogsWithoutSecretsOrForgedFields)
{
    WebClient unlogged;
    unlogged.sendGet("/");
    unlogged.reply();
    StopWebInterface();
    EXPECT_FALSE(QFile::exists(logsFolder()));

    StartWebInterface();
    prefs::setprefsvalue("logweb", "1");
    const auto sizeOnceLogged = [](const WebReply& reply, int entries) {
        EXPECT_TRUE(eventually([&] { return logEntries().size() == entries; }));
        return QByteArray::number(reply.head.size() + reply.body.size());
    };
    const QByteArray first = sizeOnceLogged(webGet("/index"), 1);
    const QByteArray second =
        sizeOnceLogged(webGet("/x\"\n?pw=se\"cret&id=1&tkt=AB",
                              "Referer: http://h/?tkt=AB&pw=secret\r\nUser-Agent: a\\\" \x1b\xe9\n1.2.3.4\r\n"),
                       2);
    const QByteArray start = "10.99.0.50 - - [05/Jan/2031:09:05:03] ";
    EXPECT_THAT(logEntries(), ElementsAre(start + R"("GET /index" 200 )" + first + R"( "-" "-")",
                                          start + R"("GET /x\"\n?pw=***&id=1&tkt=***" 404 )" + second +
                                              R"( "http://h/?tkt=***&pw=***" "a\\\" \x1b\xe9\n1.2.3.4")"));
    EXPECT_THAT(fileBytes(logsFolder() + "/3101_remote_access.log"), Holds(" Remote access log.\n# The "));
}

}  // namespace lumivesta
