#include "fetch/fetch_frames.h"
#include "platform/http_fetch.h"
#include "support/basics.h"
#include "support/http_peer.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>

namespace lumivesta {

namespace {

using Outcome = FetchResult::Outcome;

FetchResult fetched(const FetchRequest& request)
{
    QObject owner;
    std::optional<FetchResult> result;
    fetch(request, &owner, [&](const FetchResult& done) { result = done; });
    EXPECT_TRUE(eventually([&] { return result.has_value(); }));
    return result.value_or(FetchResult());
}

void play(const HttpPeer::Request& request)
{
    if (request.path == "/trickle") {
        request.socket->write("HTTP/1.1 200 OK\r\n\r\n");
        auto* timer = new QTimer(request.socket);
        timer->callOnTimeout([request] { request.socket->write("x"); });
        timer->start(20);
    } else if (request.path == "/short") {
        request.socket->write("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc");
        request.socket->disconnectFromHost();
    } else if (request.path == "/large") {
        request.answer(200, QByteArray(5000, 'x'));
    } else {
        request.answer(request.path.mid(1).toInt(), request.body + "!", "Content-Type: text/plain\r\n");
    }
}

/// The helpers that are running, or have ended and not yet been reaped. Each test has process ids of its own.
int helpers()
{
    int count = 0;
    for (const QString& process : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs))
        count += fileBytes("/proc/" + process + "/comm") == "lumivesta-fetch\n";
    return count;
}

}  // namespace

// The https requests go through the helper program, which has to give the same answers.
class HttpFetchOverBoth : public testing::TestWithParam<bool> {
protected:
    QUrl address(const QString& text) const
    {
        QUrl result(text);
        result.setScheme(GetParam() ? "https" : "http");
        return result;
    }

    void secure(HttpPeer& peer) const
    {
        if (GetParam())
            peer.encrypt();
    }
};

INSTANTIATE_TEST_SUITE_P(HttpFetch, HttpFetchOverBoth, testing::Bool(),
                         [](const auto& info) { return info.param ? "Https" : "Http"; });

TEST_P(HttpFetchOverBoth, TellsHowARequestEnded)
{
    HttpPeer peer(play);
    secure(peer);
    constexpr const char* NoLink = "the address names no link of this computer's, as a link-local one must";
    const std::tuple<QUrl, Outcome, QString> cases[] = {
        // address, outcome, the error that the log is told
        {peer.url("/200"), Outcome::Answered, ""},
        {peer.url("/404"), Outcome::Answered, ""},
        {peer.url("/401"), Outcome::Answered, ""},
        {peer.url("/trickle"), Outcome::TimedOut, "no whole reply within 1.5 s"},
        {peer.url("/large"), Outcome::TooLarge, "the reply was larger than 1000 bytes"},
        {peer.url("/short"), Outcome::Failed, "the connection was closed before the reply was whole"},
        {address("http://10.99.0.2:9/"), Outcome::Failed, "the connection was refused"},
        {{"file:///etc/passwd"}, Outcome::Failed, "it is no http or https address"},
        {address("http://192.0.2.1/"), Outcome::Unreachable, "there is no route to the host"},
        {address("http://[fe80::1]/"), Outcome::Unreachable, NoLink},
        {address("http://[fe80::1%25nosuch]/"), Outcome::Unreachable, NoLink},
        {address("http://[fe80::1%2599]/"), Outcome::Unreachable, NoLink},
    };
    for (const auto& [url, outcome, error] : cases) {
        const FetchResult result =
            fetched({.url = url, .deadline = 1500ms, .maxBytes = 1000, .acceptAnyCertificate = true});
        EXPECT_EQ(result.outcome, outcome) << url.toString().toStdString();
        EXPECT_EQ(result.error, error) << url.toString().toStdString();
        EXPECT_EQ(result.ok(), url.path() == "/200");
    }
    const FetchResult put =
        fetched({.url = peer.url("/200"), .method = "PUT", .body = "hi", .acceptAnyCertificate = true});
    EXPECT_EQ(put.body, "hi!");
    EXPECT_EQ(put.contentType, "text/plain");
}

TEST_P(HttpFetchOverBoth, CredentialsDoNotFollowARedirectToAnotherHost)
{
    HttpPeer other(play, "10.99.0.3");
    secure(other);
    HttpPeer peer(
        [&](const auto& request) { request.answer(302, "", "Location: " + other.url("/200").toEncoded() + "\r\n"); });
    secure(peer);

    const auto authorization = QList<std::pair<QByteArray, QByteArray>>{{"Authorization", "Basic eDp5"}};
    EXPECT_FALSE(fetched({.url = peer.url(), .headers = authorization, .acceptAnyCertificate = true}).ok());
    EXPECT_TRUE(other.requests.isEmpty());
    EXPECT_TRUE(fetched({.url = peer.url(), .acceptAnyCertificate = true}).ok());
}

TEST(HttpFetch, HttpsRefusesAnUntrustedCertificateAndReportsProgress)
{
    HttpPeer peer(play);
    peer.encrypt();
    const FetchResult refused = fetched({.url = peer.url("/200")});
    EXPECT_EQ(refused.outcome, Outcome::Failed);
    EXPECT_TRUE(peer.requests.isEmpty());

    using Progress = std::pair<qint64, qint64>;
    QList<Progress> progress;
    const auto note = [&](qint64 received, qint64 total) { progress.append({received, total}); };
    const FetchResult large = fetched({.url = peer.url("/large"), .acceptAnyCertificate = true, .progress = note});
    EXPECT_EQ(large.status, 200);
    EXPECT_EQ(large.body, QByteArray(5000, 'x'));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), Progress(5000, 5000));
}

TEST(HttpFetch, AnOwnerThatDiesEndsItsHelper)
{
    HttpPeer silent([](const auto&) {});
    silent.encrypt();
    auto owner = std::make_unique<QObject>();
    bool called = false;
    fetch({.url = silent.url(), .deadline = 60s, .acceptAnyCertificate = true}, owner.get(),
          [&](const auto&) { called = true; });
    ASSERT_TRUE(eventually([&] { return silent.requests.size() == 1; }));
    EXPECT_EQ(helpers(), 1);

    // Well before the request's own deadline.
    owner.reset();
    EXPECT_TRUE(eventually([] { return helpers() == 0; }, 30s));
    runFor(200ms);
    EXPECT_FALSE(called);
}

TEST(HttpFetch, TheHelperEndsWhenItsInputCloses)
{
    HttpPeer silent([](const auto&) {});
    silent.encrypt();
    QProcess helper;
    helper.start(QCoreApplication::applicationDirPath() + "/lumivesta-fetch", {});
    helper.write(requestFrame({.url = silent.url(), .deadline = 60s, .acceptAnyCertificate = true}));
    ASSERT_TRUE(eventuallyWhileRunning(helper, [&] { return silent.requests.size() == 1; }));

    // Well before the request's own deadline.
    helper.closeWriteChannel();
    EXPECT_TRUE(eventually([&] { return helper.state() == QProcess::NotRunning; }, 30s));
}

TEST(HttpFetch, AHelperThatIsMissingOrSaysNothingUsefulFails)
{
    const HttpPeer peer(play);
    // missing, ends at once, echoes the request, writes endless nonsense
    for (const char* program : {"/nowhere/lumivesta-fetch", "/bin/false", "/bin/cat", "/usr/bin/yes"}) {
        replaceFetchHelper(program);
        const auto began = std::chrono::steady_clock::now();
        EXPECT_EQ(fetched({.url = {"https://10.99.0.2/"}, .deadline = 20s}).outcome, Outcome::Failed) << program;
        // Well before the request's own deadline.
        EXPECT_LT(std::chrono::steady_clock::now() - began, 10s) << program;
    }
    replaceFetchHelper({});
}

TEST(HttpFetch, AHelperThatCannotStartFailsTheRequestWithOneLineAndTheNextOneGoes)
{
    SKIP_UNDER_THE_SANITIZERS();
    HttpPeer peer(play);
    peer.encrypt();
    LogLines log;
    QObject owner;
    std::optional<FetchResult> failed;
    NoDescriptorsLeft noDescriptors;
    fetch({.url = {"https://10.99.0.2/snapshot.cgi?user=admin&pwd=secret"}}, &owner,
          [&](const FetchResult& result) { failed = result; });
    noDescriptors.release();

    ASSERT_TRUE(eventually([&] { return failed.has_value(); }));
    EXPECT_EQ(failed->outcome, Outcome::Failed);
    EXPECT_EQ(failed->error, "the https helper could not be started: Too many open files");
    EXPECT_THAT(log.take(), testing::Contains("No request went to https://10.99.0.2: the https helper could not be "
                                              "started: Too many open files"));
    EXPECT_TRUE(fetched({.url = peer.url("/200"), .acceptAnyCertificate = true}).ok());
}

}  // namespace lumivesta
