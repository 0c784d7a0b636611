#include "platform/mail.h"
#include "support/basics.h"
#include "support/mail_peer.h"

#include <QElapsedTimer>

namespace lumivesta {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class Mails : public ::testing::Test {
protected:
    bool isTaken(const Mail& sent, std::chrono::milliseconds deadline = 10s)
    {
        QObject owner;
        std::optional<bool> taken;
        sendMail(sent, deadline, &owner, [&](bool result) { taken = result; });
        EXPECT_TRUE(eventually([&] { return taken.has_value(); }, 20s));
        return taken.value_or(false);
    }

    MailPeer peer;
    LogLines log;
    Mail mail{.server = {"10.99.0.25", peer.serverPort()}, .from = "Home <home@example.org>", .to = {"a@example.org"}};
};

TEST_F(Mails, ABadRecipientDoesNotCancelTheOthers)
{
    mail.to = {"refused@example.org",       "x@example.org>\r\nRCPT TO:<thief@example.org",
               "y@example.org\nBcc: thief", "",
               " a@example.org ",           "Bo <b@example.org>"};
    EXPECT_TRUE(isTaken(mail));
    EXPECT_THAT(peer.messages.at(0).recipients, ElementsAre("<a@example.org>", "<b@example.org>"));
    EXPECT_FALSE(peer.messages.at(0).data.contains("thief"));
    EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(Mails, OnlyWhatTheServerTookCountsAsSent)
{
    const std::string server = "smtp://10.99.0.25:" + std::to_string(peer.serverPort());
    const std::tuple<const char*, std::function<void(Mail&)>, int, std::string> cases[] = {
        // fault, how it is made, connections to the server, the reason in the log
        {"no recipient", [](Mail& m) { m.to.clear(); }, 0, "it has no usable recipient"},
        {"line break in the sender", [](Mail& m) { m.from += "\r\nBcc: thief@example.org"; }, 0,
         "its sender is unusable"},
        {"not a host name", [](Mail& m) { m.server.host = "me@10.99.0.25/"; }, 0, "no host and port: URL"},
        {"port out of range", [](Mail& m) { m.server.port += 65536; }, 0, "no host and port: URL"},
        {"nobody listens", [](Mail& m) { m.server.port = 9; }, 0,
         "smtp://10.99.0.25:9: Failed to connect to 10.99.0.25 port 9"},
        {"every recipient refused", [](Mail& m) { m.to = {"refused@example.org"}; }, 1, server + ": RCPT failed: 550"},
        {"no STARTTLS on offer", [](Mail& m) { m.server.secure = true; }, 1, server + ": STARTTLS not supported"},
    };
    for (const auto& [fault, spoil, connections, reason] : cases) {
        Mail spoilt = mail;
        spoil(spoilt);
        EXPECT_FALSE(isTaken(spoilt)) << fault;
        EXPECT_EQ(std::exchange(peer.connections, 0), connections) << fault;
        EXPECT_THAT(log.take(), ElementsAre(AllOf(StartsWith("A mail was not sent"), HasSubstr(reason)))) << fault;
    }
    EXPECT_TRUE(peer.messages.isEmpty());

    peer.verdict = "554 no\r\n";
    EXPECT_FALSE(isTaken(mail));
    EXPECT_THAT(log.take(), ElementsAre(StartsWith("A mail was not sent through " + server + ": ")));
}

TEST_F(Mails, ASilentServerOutlastsNeitherTheDeadlineNorTheOwner)
{
    peer.verdict.clear();
    auto owner = std::make_unique<QObject>();
    sendMail(mail, 100s, owner.get(), [](bool) { ADD_FAILURE() << "Called after its owner died"; });
    ASSERT_TRUE(eventually([&] { return !peer.messages.isEmpty(); }));
    QElapsedTimer waited;
    waited.start();
    owner.reset();
    EXPECT_LT(waited.elapsed(), 20'000);

    EXPECT_FALSE(isTaken(mail, 500ms));
    // Each says which of its limits it has reached.
    const std::string server = "A mail was not sent through smtp://10.99.0.25:" + std::to_string(peer.serverPort());
    EXPECT_THAT(log.take(), ElementsAre(server + ": it was broken off, since the program no longer waits for it",
                                        server + ": it was not taken within its limit of 0.5 s"));
}

}  // namespace lumivesta
