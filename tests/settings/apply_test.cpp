#include "core/activity.h"
#include "settings/apply.h"
#include "settings/setting_records.h"
#include "settings/zones.h"
#include "support/engine_fixture.h"

#include <QElapsedTimer>
#include <QFile>

namespace lumivesta {

using ::testing::ElementsAre;

class Settings : public EngineTest {
protected:
    Setting add(const QString& name, int effect = 0)
    {
        const Setting setting = AddLumivestaLightSetting();
        setting.set("name", name);
        setting.set("effect", effect);
        return setting;
    }

    SimulatedUnit lamp{0, "LED5.1"};
    const Unit unit = registerUnit(lamp);
    const Bytes glow = frame(0x00, {40}, {7});
};

TEST_F(Settings, ANewSettingCopiesTheRegistryAndGlowsOnlyWithOneEntry)
{
    const TestClock clock({{2015, 2, 1}, {9, 5, 3}});
    unit.channel(1).set("color", "r");
    add("one");
    const Element bridge = unitRegistry().append("unit");
    bridge.set("type", "Hue");
    bridge.set("usr", "key");
    bridge.append("ch1").setText("Desk");
    add("unpaired");
    bridge.set("state", 1);
    AddLumivestaLightSetting();

    EXPECT_EQ(stored("concat(//setting[1]/@id, ' ', //setting[1]//ch2/@state, //setting[1]//ch2/@color)"),
              "L-201502010905031 1r");
    EXPECT_EQ(stored("concat(count(//setting[2]//unit), count(//setting[2]//*[@state=1]), //setting[2]/music/@volume)"),
              "10-1");
    EXPECT_EQ(
        stored("concat(//setting[3]//unit[2]/@usr, //setting[3]//unit[2]/ch1, //setting[3]//unit[2]/*/@dimspeed)"),
        "keyDesk4");
}

TEST_F(Settings, WhatNamesNothingChangesNothing)
{
    const Setting party = add("party", 5000);
    AddSongToLightSetting("/missing.mp3", 0);
    SetLumivestaLightSetting(party.id().toLower());
    EXPECT_EQ(nextFrame(lamp), glow);

    SetLumivestaLightSetting(7);
    SetLumivestaLightSetting(party.id(), 1);
    SetLumivestaLightSetting("L-0");
    SetScheduledLumivestaLightSetting("L-0");
    runFor();
    EXPECT_TRUE(lamp.frames.isEmpty());
    EXPECT_TRUE(MyEffectTimer->isActive());
    EXPECT_EQ(ActiveSettingName + ActiveSongName, "partymissing.mp3");
    EXPECT_THAT(messages.take(),
                ElementsAre("An exception error ocurred in SetLumivestaLightSetting(integer).",
                            "An exception error ocurred in SetLumivestaLightSetting(integer,integer)."));
}

TEST_F(Settings, DuringTheHoldOffAPlainScheduleOnlySendsItsLevels)
{
    TestClock clock({{2015, 2, 1}, {22, 30}});
    const Setting plain = add("plain");
    plain.music().set("volume", 30);
    add("party", 60000);
    SetLumivestaLightSetting(1);
    nextFrame(lamp);

    clock.now = clock.now.addSecs(3 * 3600 - 1);
    SetScheduledLumivestaLightSetting(plain.id());
    EXPECT_EQ(nextFrame(lamp), glow);
    EXPECT_EQ(ActiveSettingName, "party");

    clock.now = clock.now.addSecs(1);
    SetScheduledLumivestaLightSetting(plain.id());
    EXPECT_EQ(ActiveSettingName, "plain");
    EXPECT_FALSE(MyEffectTimer->isActive());
    EXPECT_EQ(SystemVolume->volume(), 0.3);
}

TEST_F(Settings, ASettingThatFollowsTheScreenSendsNoLevelsAndStopsWhenDeleted)
{
    add("cinema", 2).set("locint", 1);
    SetLumivestaLightSetting(0);
    EXPECT_TRUE(MyVideoTimer->isActive() && lockintensity && exclblack == 10 && CriticalActivity);

    DeleteLumivestaLightSetting(0);
    runFor();
    EXPECT_FALSE(MyVideoTimer->isActive() || CriticalActivity);
    EXPECT_EQ(ActiveSettingName, "");
    EXPECT_TRUE(lamp.frames.isEmpty());
}

TEST_F(Settings, TheRandomEffectVariesAndIsNeverBlack)
{
    const Unit copy = add("party", 10).units()[0];
    for (int n = 0; n < 3; ++n) {
        copy.channel(n).set("color", QString("rgb"[n]));
        copy.channel(n).setValue(250);
    }
    SetLumivestaLightSetting(0);
    QSet<Bytes> colours;
    ASSERT_TRUE(eventually([&] {
        for (const Bytes& sent : lamp.frames)
            colours << sent.mid(2, 3);
        return colours.size() >= 7 && lamp.frames.size() > 60;
    }));
    EXPECT_FALSE(colours.contains({0, 0, 0}));
}

TEST_F(Settings, SongsChainPastAMissingFileAndWrapRound)
{
    add("dinner").music().set("mode", 1);
    AddSongToLightSetting(makeTone("a b.wav", 300ms), 0);
    AddSongToLightSetting("/moved.wav", 0);
    AddSongToLightSetting(makeTone("ö#2.wav", 300ms), 0);
    QStringList played;
    QObject::connect(MoviePlayer1, &MediaPlayer::started, [&] { played << ActiveSongName; });

    QElapsedTimer time;
    time.start();
    SetLumivestaLightSetting(0);
    ASSERT_TRUE(eventually([&] { return played.size() == 3; }, 30s));
    EXPECT_GE(time.elapsed(), 1100);
    playPreviousSong();
    playPreviousSong();
    EXPECT_THAT(played, ElementsAre("a b.wav", "ö#2.wav", "a b.wav", "ö#2.wav", "a b.wav"));

    for (const Song song : settingAt(0).music().children<Song>())
        QFile::remove(song.location());
    PlayNextSong();
    EXPECT_FALSE(MoviePlayer1->hasMovie());
}

TEST_F(Settings, TheActiveIndexFollowsItsSettingAndSchedulesGoWithTheirs)
{
    for (const char* name : {"a", "b", "c"})
        myschedules().append("schedule").set("setting", add(name).id());
    SetLumivestaLightSetting(1);
    moveLightSetting(0, 2);
    EXPECT_EQ(LastLumivestaLightSettingIndex, 0);
    moveLightSetting(1, 0);
    DeleteLumivestaLightSetting(0);
    EXPECT_EQ(settingAt(LastLumivestaLightSettingIndex).name(), "b");

    settingAt(0).append("name").setText("old");
    renameLightSetting(settingAt(0), "new");
    EXPECT_EQ(stored("concat(count(//schedule), //schedule[1]/@name, '/', //schedule[2]/@name, //setting/name)"),
              "2/newnew");
    EXPECT_EQ(ActiveSettingName, "new");
}

TEST_F(Settings, ADeletedZoneTakesOnlyItsOwnMemberships)
{
    const Setting setting = add("a");
    AddLumivestaZONE();
    AddLumivestaZONE();
    for (const int zone : {0, 1, 1})
        addToZone(setting, myzones().child(zone).attribute("id"));
    DeleteLumivestaZone(0);
    EXPECT_EQ(stored("concat(count(//zones/zone), //zones/zone/@zid = //myzones/zone/@id)"), "1true");
}

}  // namespace lumivesta
