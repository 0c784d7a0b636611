#include "platform/speech.h"
#include "support/fake_program.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <csignal>
#include <optional>

namespace lumivesta {

TEST(Speech, SentencesWaitForEachOtherAndOutliveAMissingService)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nowhere");
    Speech speech;
    speech.say("unheard");
    speech.say("unheard too");
    runFor();
    qputenv("PATH", path);

    const FakeProgram client("spd-say", "until [ -e \"$0.go\" ]; do sleep 0.02; done");
    speech.say("one");
    speech.say("two");
    ASSERT_TRUE(eventually([&] { return client.lastArguments().contains("one"); }));
    runFor();
    EXPECT_FALSE(client.lastArguments().contains("two"));
    putFile(client.path + ".go", "");
    EXPECT_TRUE(eventually([&] { return client.lastArguments().endsWith("two"); }));
}

TEST(Speech, ASentenceThatCannotBeSpokenForWantOfDescriptorsIsToldInOneLine)
{
    SKIP_UNDER_THE_SANITIZERS();
    const FakeProgram client("spd-say");
    Speech speech;
    LogLines log;
    std::optional<NoDescriptorsLeft> noDescriptors(std::in_place);
    speech.say("lost");
    noDescriptors.reset();
    EXPECT_THAT(log.take(), testing::Contains("A sentence was not spoken: spd-say could not be started: Too many open "
                                              "files"));
    speech.say("heard");
    EXPECT_TRUE(eventually([&] { return client.lastArguments().contains("heard"); }));
    EXPECT_FALSE(client.lastArguments().contains("lost"));
}

TEST(Speech, AServiceThatHangsIsGivenUpWithWhatHasGrownStale)
{
    const FakeProgram client("spd-say", "exec sleep 100");
    Speech speech(1s);
    speech.say("hangs");
    speech.say("stale");
    EXPECT_TRUE(eventually([&] {
        speech.say("fresh");
        return client.lastArguments().contains("fresh");
    }));
    EXPECT_FALSE(client.lastArguments().contains("stale"));
}

TEST(Speech, ASentenceThatIsSpeakingEndsWithItsSpeech)
{
    const FakeProgram client("spd-say", "exec sleep 100");
    std::optional<Speech> speech(std::in_place);
    speech->say("long");
    ASSERT_TRUE(eventually([&] { return client.lastArguments().contains("long"); }));
    EXPECT_FALSE(qApp->findChild<QProcess*>());

    // Without a wait: the application keeps the process until it has been reaped.
    speech.reset();
    const QPointer<QProcess> process = qApp->findChild<QProcess*>();
    ASSERT_TRUE(process);
    const auto pid = static_cast<pid_t>(process->processId());
    EXPECT_TRUE(eventually([&] { return !process; }));
    EXPECT_NE(kill(pid, 0), 0);
}

}  // namespace lumivesta
