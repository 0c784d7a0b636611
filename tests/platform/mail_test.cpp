#include "platform/mail.h"
#include "support/basics.h"
#include "support/mail_peer.h"

#include <QElapsedTimer>

namespace lumivesta {

using ::testing::ElementsAre;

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
}

TEST_F(Mails, OnlyWhatTheServerTookCountsAsSent)
{
    const std::tuple<const char*, std::function<void(Mail&)>, int> cases[] = {
        // fault, how it is made, connections to the server
        {"no recipient", [](Mail& m) { m.to.clear(); }, 0},
        {"line break in the sender", [](Mail& m) { m.from += "\r\nBcc: thief@example.org"; }, 0},
        {"not a host name", [](Mail& m) { m.server.host = "me@10.99.0.25/"; }, 0},
        {"port out of range", [](Mail& m) { m.server.port += 65536; }, 0},
        {"nobody listens", [](Mail& m) { m.server.port = 9; }, 0},
        {"every recipient refused", [](Mail& m) { m.to = {"refused@example.org"}; }, 1},
        {"no STARTTLS on offer", [](Mail& m) { m.server.secure = true; }, 1},
    };
    for (const auto& [fault, spoil, connections] : cases) {
        Mail spoilt = mail;
        spoil(spoilt);
        EXPECT_FALSE(isTaken(spoilt)) << fault;
        EXPECT_EQ(std::exchange(peer.connections, 0), connections) << fault;
    }
    EXPECT_TRUE(peer.messages.isEmpty());

    peer.verdict = "554 no\r\n";
    EXPECT_FALSE(isTaken(mail));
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
}

}  // namespace lumivesta
