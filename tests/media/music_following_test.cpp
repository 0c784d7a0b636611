#include "core/activity.h"
#include "settings/apply.h"
#include "settings/setting_records.h"
#include "support/engine_fixture.h"

#include <QDir>

namespace lumivesta {
namespace {

class MusicFollowing : public EngineTest {
protected:
    MusicFollowing()
    {
        registerUnit(unit);
        setting = AddLumivestaLightSetting();
        int n = 0;
        for (const char* colour : {"r", "g", "b"}) {
            const Channel channel = setting.units()[0].channel(n++);
            channel.set("color", colour);
            channel.setOn(true);
            channel.setValue(FullLevel);
        }
    }

    void play(int effect, int mode, int song = 0)
    {
        setting.set("effect", effect);
        setting.music().set("mode", mode);
        SetLumivestaLightSetting(0, song);
    }

    /// Waits until that channel is bright and the other two are dark.
    bool showsOnly(int channel, int atLeast = 100)
    {
        return eventually([&] {
            return unit.levels[channel] >= atLeast && unit.levels[(channel + 1) % 3] < 15 &&
                   unit.levels[(channel + 2) % 3] < 15;
        });
    }

    SimulatedUnit unit{0, "LED5.1"};
    Setting setting;
};

TEST_F(MusicFollowing, RunsOnlyWhileASongPlaysWithAMusicEffectAndAFollowingMode)
{
    AddSongToLightSetting(makeTone("song.wav", 60s), 0);
    const struct {
        int effect, mode;
        bool follows;
    } cases[] = {{100001, 0, true},   {100023, 2, true},  {100023, 1, false},
                 {100023, -1, false}, {100000, 2, false}, {0, 0, false}};
    for (const auto& [effect, mode, follows] : cases) {
        SCOPED_TRACE(testing::Message() << effect << " in mode " << mode);
        play(effect, mode);
        EXPECT_EQ(MyMusicTimer->isActive(), follows);
        EXPECT_EQ(CriticalActivity.has_value(), follows);
        MoviePlayer1->stop();
        EXPECT_FALSE(MyMusicTimer->isActive());
        EXPECT_FALSE(CriticalActivity);
    }
}

TEST_F(MusicFollowing, EachFamilyShowsLowAsRedMiddleAsGreenAndHighAsBlue)
{
    for (const int hertz : {80, 1000, 8000})
        AddSongToLightSetting(makeTone(QString::number(hertz) + ".wav", 30s, hertz), 0);
    for (const int effect : {100001, 100013, 100023}) {
        for (int band = 0; band < 3; ++band) {
            play(effect, 0, band);
            EXPECT_TRUE(showsOnly(band)) << effect << " shows " << testing::PrintToString(unit.levels);
        }
    }

    // After a pause, and dimmed: the automatic styles glow on.
    MoviePlayer1->stop();
    Masterdimmer = 0.5;
    runFor();
    MoviePlayer1->play();
    EXPECT_TRUE(eventually([&] { return unit.levels[2] < 100; }));
    unit.frames.clear();
    ASSERT_TRUE(eventually([&] { return unit.frames.size() > 300; }, 30s));
    EXPECT_TRUE(showsOnly(2, 50));
    EXPECT_LT(unit.levels[2], 125);
}

TEST_F(MusicFollowing, AMissingOrBrokenSongPlaysNothingAndTheNextOneStillDoes)
{
    LogLines log;
    putFile(QDir::home().filePath("broken.mp3"), "Not a song");
    putFile(QDir::home().filePath("empty.wav"), "");
    for (const char* name : {"gone.mp3", "broken.mp3", "empty.wav"})
        AddSongToLightSetting(QDir::home().filePath(name), 0);
    AddSongToLightSetting(makeTone("100% #1?.wav", 30s, 80), 0);

    for (int song = 0; song < 3; ++song) {
        play(100001, 2, song);
        EXPECT_TRUE(eventually([] { return !MoviePlayer1->hasMovie(); }, 60s)) << song;
        EXPECT_FALSE(MyMusicTimer->isActive());
    }
    // The failure of the first arrives when the second is already playing.
    play(100001, 2, 1);
    play(100001, 2, 3);
    EXPECT_TRUE(showsOnly(0));
    EXPECT_TRUE(MoviePlayer1->isPlaying());
    EXPECT_THAT(messages.take(), testing::IsEmpty());
    // Once each, with GStreamer's reason.
    const std::string home = QDir::homePath().toStdString();
    EXPECT_THAT(log.take(), testing::ElementsAre(testing::StartsWith(home + "/broken.mp3 cannot be played: "),
                                                 testing::StartsWith(home + "/empty.wav cannot be played: ")));
}

}  // namespace
}  // namespace lumivesta
