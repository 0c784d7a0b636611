#include "platform/media_player.h"
#include "platform/output_volume.h"
#include "support/basics.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <csignal>

namespace lumivesta {
namespace {

using ::testing::HasSubstr;

/// A real sound server without a sound card.
class SoundServer : public ::testing::Test {
protected:
    ~SoundServer() override { stopServer(); }

    void startServer()
    {
        m_server.start("pulseaudio", {"-n", "--exit-idle-time=-1", "--use-pid-file=no", "-L", "module-null-sink", "-L",
                                      "module-native-protocol-unix"});
        ASSERT_TRUE(eventuallyWhileRunning(
            m_server, [] { return pactl("get-default-sink").contains("null"); }, 60s));
    }

    void stopServer()
    {
        m_server.kill();
        m_server.waitForFinished();
    }

    void signalServer(int signal) { kill(static_cast<pid_t>(m_server.processId()), signal); }

    static QString pactl(const QString& arguments)
    {
        QProcess process;
        process.start("env", QString("LC_ALL=C pactl " + arguments).split(' '));
        process.waitForFinished();
        return process.readAllStandardOutput();
    }

    static bool serverReaches(const char* percent)
    {
        return eventually([&] { return pactl("get-sink-volume 0").contains(percent); }, 30s);
    }

private:
    QProcess m_server;
};

TEST_F(SoundServer, TheVolumeReadsBackAtOnceAndFollowsAServerThatComesLateOrRestarts)
{
    OutputVolume output;
    output.setVolume(0.3);
    EXPECT_EQ(output.volume(), 0.3);
    ASSERT_NO_FATAL_FAILURE(startServer());
    EXPECT_TRUE(serverReaches(" 30%"));

    pactl("set-sink-mute 0 1");
    pactl("set-sink-volume 0 0%");
    EXPECT_TRUE(eventually([&] { return output.volume() == 0; }));

    // As a held key steps it: no report of an earlier step may undo a later one.
    for (int percent = 1; percent <= 80; ++percent) {
        output.setVolume(percent / 100.0);
        output.setVolume(percent / 100.0);
        for (const QDeadlineTimer pause(2ms); !pause.hasExpired();)
            ASSERT_EQ(output.volume(), percent / 100.0);
    }
    EXPECT_TRUE(serverReaches(" 80%"));
    EXPECT_TRUE(eventually([] { return pactl("get-sink-mute 0").contains("no"); }));
    output.setVolume(0, OutputVolume::Mute::On);
    EXPECT_TRUE(eventually([] { return pactl("get-sink-mute 0").contains("yes"); }));

    stopServer();
    ASSERT_NO_FATAL_FAILURE(startServer());
    EXPECT_TRUE(eventually([&] { return output.volume() == 1; }, 30s));
}

TEST_F(SoundServer, AVolumeSetWhileNoDescriptorsAreLeftReachesTheServerOnceTheyAreBack)
{
    SKIP_UNDER_THE_SANITIZERS();
    ASSERT_NO_FATAL_FAILURE(startServer());
    // The first time the library cannot be loaded; the second time it is loaded, and libpulse cannot start. The one
    // descriptor left goes to the thread that loads it, whose event loop cannot do without.
    for (const char* percent : {" 40%", " 60%"}) {
        OutputVolume output;
        std::optional<NoDescriptorsLeft> noDescriptors(std::in_place, 1);
        output.setVolume(0.2);
        runFor(1s);
        noDescriptors.reset();
        output.setVolume(QString(percent).remove('%').toDouble() / 100);
        EXPECT_TRUE(serverReaches(percent));
    }
}

TEST_F(SoundServer, ASongGoesToTheServerAndNoCallWaitsWhileThatHangs)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    OutputVolume output;
    MediaPlayer player;
    player.load(makeTone("low.wav", 60s, 80));
    player.play();
    ASSERT_TRUE(eventually([&] { return player.levels()[0] > 0.4; }, 60s));
    EXPECT_THAT(pactl("list sink-inputs").toStdString(), HasSubstr("Corked: no"));

    // Only this thread can wake the server again, so a call that waited for it would never return.
    signalServer(SIGSTOP);
    player.stop();
    player.play();
    player.load(makeTone("high.wav", 60s, 8000));
    player.play();
    output.setVolume(0.2);
    runFor();
    signalServer(SIGCONT);
    EXPECT_TRUE(eventually([&] { return player.levels()[2] > 0.4; }, 30s));
    EXPECT_TRUE(serverReaches(" 20%"));

    stopServer();
    EXPECT_TRUE(eventually([&] { return !player.isPlaying(); }, 30s));
}

}  // namespace
}  // namespace lumivesta
