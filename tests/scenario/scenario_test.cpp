#include "scenario/step_pace.h"
#include "scenario/target.h"
#include "settings/apply.h"
#include "settings/setting_records.h"
#include "support/engine_fixture.h"

namespace lumivesta {

using ::testing::ElementsAre;

class Scenarios : public EngineTest {
protected:
    /// A setting that puts the first channel at that level.
    QString settingAtLevel(int level)
    {
        const Setting setting = AddLumivestaLightSetting();
        setting.units().at(0).channel(0).setValue(level);
        return setting.id();
    }

    /// Applies `bright` at every step, for longer than any test runs.
    Scenario endless()
    {
        const Scenario scenario = addScenario("endless", 10, 100000);
        scenario.addEvent(0, bright, FullLevel);
        return scenario;
    }

    int nextLevel() { return nextFrame(lamp).value(2, -1); }

    /// The levels that arrive until the scenario has ended.
    QList<int> levelsUntilTheEndOf(Scenario scenario)
    {
        EXPECT_TRUE(eventually([&] { return !isPlaying(scenario); }));
        runFor();
        QList<int> levels;
        while (!lamp.frames.isEmpty())
            levels << nextLevel();
        return levels;
    }

    static bool isPlaying(Scenario scenario) { return MyScenarioTimers->of(scenario).isPlaying(); }

    SimulatedUnit lamp{0, "LED5.1"};
    const Unit unit = registerUnit(lamp);
    const QString bright = settingAtLevel(200);
    const QString low = settingAtLevel(100);
};

TEST_F(Scenarios, EveryPassPlaysItsStepsInOrderEachAtItsOwnDimmer)
{
    const Scenario scenario = addScenario("show", -5, 1);
    scenario.addEvent(5, low, 125);
    scenario.child(0).set("offset", "05");
    scenario.addEvent(2, bright, 250);  // overruled by the next
    scenario.addEvent(2, low, 200);
    scenario.addEvent(3, "L-deleted", 250);
    scenario.addEvent(0, bright, 0);
    scenario.child(4).set("dim", "");
    Masterdimmer = 0.1;

    runTarget(scenario.id().toLower());
    scenario.addEvent(1, bright, 250);  // too late for this start
    EXPECT_THAT(levelsUntilTheEndOf(scenario), ElementsAre(200, 80, 50, 200, 80, 50));
    EXPECT_EQ(Masterdimmer, 0.5);
}

TEST_F(Scenarios, AStartWithinThreeSecondsOfAStepIsDroppedUnlessTheScenarioHasStopped)
{
    TestClock clock({{2026, 1, 1}, {12, 0}});
    const Scenario scenario = addScenario("long", 10, 0);
    scenario.addEvent(0, bright, 250);
    scenario.addEvent(100000, low, 250);
    const auto startAfter = [&](std::chrono::milliseconds wait) {
        clock.now = clock.now.addMSecs(wait.count());
        StartLumivestaLightScenario(scenario.id());
    };

    startAfter(0ms);
    EXPECT_EQ(nextLevel(), 200);
    startAfter(3000ms);
    runFor();
    EXPECT_TRUE(lamp.frames.isEmpty());
    startAfter(1ms);
    EXPECT_EQ(nextLevel(), 200);
    MyScenarioTimers->of(scenario).stop();
    startAfter(0ms);
    EXPECT_EQ(nextLevel(), 200);
}

TEST_F(Scenarios, TimersFollowTheirScenariosThroughRemovalAndEndWithAnImport)
{
    const Scenario removed = endless(), idle = endless(), playing = endless();
    runTarget(removed.id());
    runTarget(playing.id());
    DeleteLumivestaLightScenario(0);
    DeleteLumivestaLightScenario(7);
    EXPECT_EQ(stored("count(//scenario)"), "2");
    EXPECT_FALSE(isPlaying(idle));
    EXPECT_TRUE(isPlaying(playing));

    emit lightsNotices()->aboutToBeReplaced();
    emit lightsNotices()->replaced();
    idle.set("id", "");
    runTarget("");
    runFor();
    EXPECT_TRUE(lamp.frames.isEmpty());
}

TEST_F(Scenarios, OnlyATargetRunByHandStartsTheHoldOff)
{
    runTarget(low.toLower(), Apply::Scheduled);
    EXPECT_EQ(nextLevel(), 100);
    EXPECT_FALSE(SettingDelay);
    runTarget(bright);
    EXPECT_EQ(nextLevel(), 200);
    EXPECT_TRUE(SettingDelay);
}

TEST(StepPace, MakesUpForADelayGentlyAndNotAtAllForALongStall)
{
    const struct {
        std::chrono::milliseconds period, delay;  // of the first step
        QList<qint64> waits;
    } cases[] = {
        {10ms, 0ms, {10, 10, 10, 10}},   {10ms, 3ms, {7, 10, 10, 10}},   {10ms, 12ms, {5, 5, 8, 10}},
        {10ms, 501ms, {10, 10, 10, 10}}, {1s, 400ms, {600, 1000, 1000}}, {1min, 8h, {60000, 60000}},
    };
    for (const auto& [period, delay, expected] : cases) {
        std::chrono::microseconds now = 1h;
        StepPace pace(period, now);
        now += period + delay;
        QList<qint64> waits;
        while (waits.size() < expected.size()) {
            waits << pace.nextWait(now).count();
            now += std::chrono::milliseconds(waits.last());
        }
        EXPECT_EQ(waits, expected) << delay.count();
    }
}

TEST_F(Scenarios, TheDurationRunsFromTheFirstStepToTheLast)
{
    const struct {
        double dur, loops, period;
        const char* text;
    } cases[] = {
        {0, 0, 1000, "00:00:00.00"},
        {372345, 0, 10, "01:02:03.45"},
        {1, 9, 1000, "00:00:19.00"},
        {100, 3600, 60000, "6061:40:00.00"},
        {125, -1, 0, "00:00:01.25"},
        {1, 0, 59995, "00:01:00.00"},
        {1e10, 1e10, 60000, "2562047788015:12:00.00"},
    };
    const Scenario scenario = addScenario("", 0, 0);
    for (const auto& [dur, loops, period, text] : cases) {
        scenario.set("dur", dur);
        scenario.set("loops", loops);
        scenario.set("period", period);
        EXPECT_EQ(FormatDuration(scenario.duration()), text);
    }
}

}  // namespace lumivesta
