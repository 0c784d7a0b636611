#include "platform/http_fetch.h"
#include "support/basics.h"
#include "support/http_peer.h"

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
        request.answer(request.path.mid(1).toInt(), request.body + "!");
    }
}

}  // namespace

TEST(HttpFetch, TellsHowARequestEnded)
{
    const HttpPeer peer(play);
    const std::pair<QUrl, Outcome> cases[] = {
        {peer.url("/200"), Outcome::Answered},         {peer.url("/404"), Outcome::Answered},
        {peer.url("/401"), Outcome::Answered},         {peer.url("/trickle"), Outcome::TimedOut},
        {peer.url("/large"), Outcome::TooLarge},       {peer.url("/short"), Outcome::Failed},
        {{"http://10.99.0.2:9/"}, Outcome::Failed},    {{"file:///etc/passwd"}, Outcome::Failed},
        {{"http://192.0.2.1/"}, Outcome::Unreachable},
    };
    for (const auto& [url, outcome] : cases) {
        const FetchResult result = fetched({.url = url, .deadline = 1500ms, .maxBytes = 1000});
        EXPECT_EQ(result.outcome, outcome) << url.toString().toStdString();
        EXPECT_EQ(result.ok(), url.path() == "/200");
    }
    EXPECT_EQ(fetched({.url = peer.url("/200"), .method = "PUT", .body = "hi"}).body, "hi!");
}

TEST(HttpFetch, CredentialsDoNotFollowARedirectToAnotherHost)
{
    const HttpPeer other(play, "10.99.0.3");
    const HttpPeer peer(
        [&](const auto& request) { request.answer(302, "", "Location: " + other.url("/200").toEncoded() + "\r\n"); });

    EXPECT_FALSE(fetched({.url = peer.url(), .headers = {{"Authorization", "Basic eDp5"}}}).ok());
    EXPECT_TRUE(other.requests.isEmpty());
    EXPECT_TRUE(fetched({.url = peer.url()}).ok());
}

}  // namespace lumivesta
