#include "core/activity.h"
#include "media/music_following.h"
#include "media/player.h"
#include "media/screen_following.h"
#include "setting_fixture.h"
#include "settings/apply.h"
#include "settings/effect_timer.h"
#include "ui/media/song_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMimeData>

namespace lumivesta {

using ::testing::ElementsAre;

class Effects : public SettingTest {
protected:
    static void openPage() { clickCell(showList(), 0, SettingCards::EditColumn); }

    static QString ticked()
    {
        QStringList words;
        for (const auto& [name, word] : {std::pair{"AutoPlayCheckBox", "auto"},
                                         {"SyncLightsCheckBox", "sync"},
                                         {"EffectCheckBox1", "timed"},
                                         {"VolumeCheckBox", "volume"},
                                         {"EffectCheckBox11", "screen"},
                                         {"LockIntensityCheckBox", "lock"}}) {
            if (control<QCheckBox>(name)->isChecked())
                words << word;
        }
        return words.join(' ');
    }

    /// The first setting's effect, music mode and volume, on the disk.
    static QString options() { return stored("concat(//setting/@effect, ' ', //music/@mode, ' ', //music/@volume)"); }
};

TEST_F(Effects, ThePageShowsWhatIsStoredAndChangesNoneOfIt)
{
    const struct {
        int effect, mode, volume;
        const char *ticked, *style, *interval;
    } cases[] = {
        {0, 0, -1, "", "Automatic (vivid)", "Every 1/100 of a second"},
        {100012, 2, 101, "auto sync", "Manual levels, beat sync (medium)", "Every 1/100 of a second"},
        {100001, 1, 0, "auto volume", "Manual levels, direct sync (soft)", "Every 1/100 of a second"},
        {5000, 2, -1, "auto timed", "Automatic (vivid)", "Every 5 second"},
        {15, -1, -1, "timed", "Automatic (vivid)", "Every 2 second"},
        {2, 0, 40, "volume screen lock", "Automatic (vivid)", "Every 2 second"},
    };
    const Setting setting = add("a");
    setting.set("locint", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        setting.set("effect", c.effect);
        setting.music().set("mode", c.mode);
        setting.music().set("volume", c.volume);
        openPage();
        EXPECT_EQ(ticked(), c.ticked);
        EXPECT_EQ(control<QComboBox>("BoosterPopup")->currentText(), c.style);
        EXPECT_EQ(control<QComboBox>("IntervalPopup")->currentText(), c.interval);
        showList();
        EXPECT_EQ(options(), QString::asprintf("%d %d %d", c.effect, c.mode, c.volume));
    }
    EXPECT_EQ(SystemVolume->volume(), 0.4);
}

TEST_F(Effects, TheThreeEffectsExcludeEachOtherAndRunAtOnce)
{
    add("a").set("locint", 1);
    AddSongToLightSetting(makeTone("long.wav", 100s), 0);
    openPage();
    const struct {
        const char* control;
        int row;
        const char *ticked, *stored;
        QTimer* running;
    } steps[] = {
        {"AutoPlayCheckBox", -1, "auto", "0 1 -1", nullptr},
        {"SyncLightsCheckBox", -1, "auto sync", "100023 2 -1", MyMusicTimer},
        {"BoosterPopup", 6, "auto sync", "100001 2 -1", MyMusicTimer},
        {"EffectCheckBox1", -1, "auto timed", "10 2 -1", MyEffectTimer},
        {"IntervalPopup", 16, "auto timed", "20000 2 -1", MyEffectTimer},
        {"EffectCheckBox11", -1, "auto screen lock", "2 2 -1", MyVideoTimer},
        {"IntervalPopup", 3, "auto screen lock", "2 2 -1", MyVideoTimer},
        {"VolumeCheckBox", -1, "auto volume screen lock", "2 2 50", MyVideoTimer},
        {"EffectCheckBox11", -1, "auto volume lock", "0 2 50", nullptr},
        {"VolumeCheckBox", -1, "auto lock", "0 2 -1", nullptr},
        {"AutoPlayCheckBox", -1, "lock", "0 -1 -1", nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.stored);
        if (step.row < 0)
            click(control(step.control));
        else
            choose(control<QComboBox>(step.control), step.row);
        EXPECT_EQ(ticked(), step.ticked);
        EXPECT_EQ(options(), step.stored);
        for (const QTimer* timer : std::initializer_list<QTimer*>{MyMusicTimer, MyEffectTimer, MyVideoTimer})
            EXPECT_EQ(timer->isActive(), timer == step.running);
    }
    EXPECT_EQ(MyEffectTimer->interval(), 20000);
    EXPECT_TRUE(lockintensity && exclblack == 10 && !CriticalActivity);
}

TEST_F(Effects, AnOptionOrASongTakesTheLampsBackFromAnotherSetting)
{
    add("shown", 90);
    const QString other = add("other").id();
    for (const int index : {0, 0, 1, 1})
        AddSongToLightSetting(makeTone(QString::number(index) + ".wav", 100s), index);
    openPage();
    nextFrame(lamp);

    const std::function<void()> actions[] = {
        [] { click(control("VolumeCheckBox")); },
        [] { QTest::keyClick(control("VolumeSlider"), Qt::Key_PageUp); },
        [] { click(control("AutoPlayCheckBox")); },
        [] { clickCell(control<SongList>("MusicListBox"), 1, SongList::NameColumn); },
    };
    for (const auto& action : actions) {
        SetLumivestaLightSetting(other);
        EXPECT_EQ(nextFrame(lamp), levels(40));
        action();
        EXPECT_EQ(nextFrame(lamp), levels(90));
        EXPECT_EQ(ActiveSettingName + ActiveSongName, "shown0.wav");
    }
    EXPECT_EQ(options(), "0 1 70");
    EXPECT_EQ(LumivestaLightSongIndex, 1);
}

TEST_F(Effects, ADroppedSongPlaysWhenChosenAndRemovingOneStartsNone)
{
    add("a");
    openPage();
    auto* songs = control<SongList>("MusicListBox");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/gone.mp3"), QUrl::fromLocalFile(makeTone("here.wav", 100s))});
    ASSERT_TRUE(drop(songs, {50, 50}, files));
    EXPECT_FALSE(control("RemoveSongBtn")->isEnabled());

    clickCell(songs, 0, SongList::NameColumn);
    EXPECT_THAT(dismissMessageBoxes(), ElementsAre("Sorry, the music file does not exist."));
    click(control("RemoveSongBtn"));
    EXPECT_EQ(stored("concat(count(//song), //song/@name)"), "1here.wav");
    EXPECT_FALSE(control("RemoveSongBtn")->isEnabled() || MoviePlayer1->isPlaying());

    clickCell(songs, 0, SongList::NameColumn);
    EXPECT_TRUE(MoviePlayer1->isPlaying());
    EXPECT_EQ(ActiveSongName, "here.wav");
}

TEST_F(Effects, DimmingWhileTheLightsFollowTheMusicLeavesTheSongPlaying)
{
    add("disco").set("effect", 100021);
    settingAt(0).music().set("mode", 2);
    AddSongToLightSetting(makeTone("long.wav", 100s), 0);
    SettingCards* cards = showList();
    clickCell(cards, 0, 0);
    ASSERT_TRUE(MyMusicTimer->isActive());

    int starts = 0;
    const QObject context;
    QObject::connect(MoviePlayer1, &MediaPlayer::started, &context, [&] { ++starts; });
    const QPoint meter = cards->cellRect(0, SettingCards::MeterColumn).topLeft() + QPoint(128, 45);
    QTest::mousePress(cards->viewport(), Qt::LeftButton, {}, meter);
    EXPECT_TRUE(eventually([] { return Masterdimmer == 0.5; }));
    QTest::mouseRelease(cards->viewport(), Qt::LeftButton, {}, meter);
    EXPECT_EQ(starts, 0);
}

}  // namespace lumivesta
