#include "alarm/alarm_state.h"
#include "core/monthly_log.h"
#include "core/notices.h"
#include "schedule/heartbeat.h"
#include "schedule/schedule_log.h"
#include "schedule/schedule_records.h"
#include "schedule/sun_times.h"
#include "settings/setting_records.h"
#include "support/engine_fixture.h"

#include <QDir>

namespace lumivesta {

using ::testing::ElementsAre;

class Heartbeat : public EngineTest {
protected:
    Heartbeat() { logsch = true; }

    void tickAt(QTime time)
    {
        clock.now.setTime(time);
        heartbeat.Action();
    }

    void tickNextMinute()
    {
        clock.now = clock.now.addSecs(60);
        heartbeat.Action();
    }

    static QStringList logLines()
    {
        QStringList lines;
        for (const QFileInfo& file : QDir(logsFolder()).entryInfoList(QDir::Files))
            lines += QString::fromUtf8(fileBytes(file.filePath())).split('\n').mid(1);
        return lines;
    }

    TestClock clock{{{2026, 1, 1}, {12, 0}}};
    ScheduleTimer heartbeat;
};

TEST_F(Heartbeat, SchedulesOfOneMinuteFireInOrderEachAtItsOwnDimmerAndOnlyOnce)
{
    SimulatedUnit lamp(0, "LED5.1");
    registerUnit(lamp);
    const QString glow = AddLumivestaLightSetting().id();
    const Scenario scenario = addScenario("slow", 60000, 0);
    AddLumivestaLightSchedule({.setting = glow, .name = "half", .h = "07", .m = "30", .dim = 0.5});
    AddLumivestaLightSchedule({.setting = glow, .name = "no dim", .h = "7", .m = "30"});
    myschedules().child(1).node().remove_attribute("dim");
    AddLumivestaLightSchedule({.setting = glow, .name = "never", .h = "7.5", .m = "30"});
    AddLumivestaLightSchedule({.setting = scenario.id(), .name = "slow", .sun = TimeBase::Sunset, .offset = 510});
    AddLumivestaLightSchedule({.setting = glow, .name = "dark", .dim = 0, .sun = TimeBase::Sunrise, .offset = -30});
    Sunrise = {8, 0, 50};
    Sunset = {23, 0};
    Masterdimmer = 0.3;

    tickAt({7, 30, 37});
    EXPECT_EQ(heartbeat.intervalAsDuration(), 23s);
    tickAt({7, 30, 59, 990});
    EXPECT_EQ(heartbeat.intervalAsDuration(), 1s);
    tickAt({7, 31});

    for (const int level : {20, 40, 0})
        EXPECT_EQ(nextFrame(lamp), frame(0x00, {level}, {7}));
    EXPECT_EQ(Masterdimmer, 0.3);
    EXPECT_TRUE(MyScenarioTimers->of(scenario).isPlaying());
    EXPECT_THAT(logLines(),
                ElementsAre("2026-01-01 @ 07:30.37 --> Timed schedule set: half, dim=0.5",
                            "2026-01-01 @ 07:30.37 --> Timed schedule set: no dim, dim=",
                            "2026-01-01 @ 07:30.37 --> Sunset schedule set: slow, time offset=510, dim=1",
                            "2026-01-01 @ 07:30.37 --> Sunrise schedule set: dark, time offset=-30, dim=0"));
}

TEST_F(Heartbeat, ThePeriodicWorkComesOnItsTicks)
{
    QMap<QString, QList<int>> ticks;
    int tick = 0;
    QObject::connect(&heartbeat, &ScheduleTimer::dailyWorkDue, [&] { ticks["daily"] << tick; });
    QObject::connect(&heartbeat, &ScheduleTimer::cameraCheckDue, [&] { ticks["cameras"] << tick; });
    for (tick = 1; tick <= 2900; ++tick) {
        MonitorCams = tick == 2 || tick == 3;
        UDPSock1Mode = UnitSocketMode::Registering;
        tickNextMinute();
        if (UDPSock1Mode == UnitSocketMode::Idle && tick < 50)
            ticks["scans"] << tick;
    }
    EXPECT_THAT(ticks["daily"], ElementsAre(6, 1447, 2888));
    EXPECT_THAT(ticks["cameras"], ElementsAre(2, 3));
    EXPECT_THAT(ticks["scans"], ElementsAre(11, 21, 31, 41));

    const SimulatedUnit moved(0, "LED5.1");
    const Unit unit = registerUnit(moved);
    unit.set("ip", "10.99.0.99");
    tickNextMinute();
    EXPECT_TRUE(eventually([&] { return unit.ip() == moved.ip; }));
}

TEST_F(Heartbeat, AFailureCostsNothingButItsOwnStep)
{
    const auto fail = [] { throw std::runtime_error("on purpose"); };
    AddLumivestaLightSchedule({.setting = AddLumivestaLightSetting().id(), .h = "12", .m = "6", .dim = 0.1});
    AddLumivestaLightSchedule({.name = "later", .h = "12", .m = "6"});
    QObject::connect(&heartbeat, &ScheduleTimer::dailyWorkDue, fail);
    QObject::connect(notices(), &Notices::footerChanged, &heartbeat, fail);
    int cameraChecks = 0;
    QObject::connect(&heartbeat, &ScheduleTimer::cameraCheckDue, [&] { ++cameraChecks; });
    MonitorCams = true;

    for (int tick = 0; tick < 6; ++tick)
        tickNextMinute();
    EXPECT_THAT(logLines(), ElementsAre("2026-01-01 @ 12:06.00 --> Timed schedule set: later, dim=1"));
    EXPECT_EQ(Masterdimmer, 1);
    EXPECT_EQ(cameraChecks, 6);
}

TEST_F(Heartbeat, AYearFiresEveryKindOfScheduleOnItsMinutes)
{
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    prefs::setprefsvalue("Longitude", "13.4");
    prefs::setprefsvalue("Latitude", "52.5");
    // By day type, the days of the week as Qt numbers them, from Monday.
    const QStringList daysOf = {"1234567", "7", "1", "2", "3", "4", "5", "6", "12345", "67", ""};
    for (int type = 0; type < daysOf.size(); ++type)
        AddLumivestaLightSchedule({.name = QString::number(type), .type = type, .h = "23", .m = "59"});
    AddLumivestaLightSchedule({.name = "night", .h = "2", .m = "30"});
    AddLumivestaLightSchedule({.name = "dawn", .sun = TimeBase::Sunrise, .offset = -30});
    AddLumivestaLightSchedule({.name = "dusk", .type = Weekends, .sun = TimeBase::Sunset, .offset = 120});

    clock.now = QDateTime({2025, 12, 31}, {23, 59});
    for (int minute = 0; minute < 365 * 24 * 60; ++minute)
        tickNextMinute();

    const QStringList lines = logLines();
    qsizetype line = 0;
    for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) {
        const auto at = [day](QTime time) {
            return QString(day.toString(Qt::ISODate) + time.toString(u" @ HH:mm.00 --> "));
        };
        const QString weekday = QString::number(day.dayOfWeek());
        clock.now = {day, {0, 1}};
        logsch = false;
        updateSunTimes();

        QStringList expected = {at({0, 1}) + "Sunrise today is set to " + Sunrise.toString(u"HH:mm.ss") +
                                ", Sunset today is set to " + Sunset.toString(u"HH:mm.ss")};
        // The clock skips 02:30 in spring and shows it twice in autumn.
        const int nights = day == QDate(2026, 3, 29) ? 0 : day == QDate(2026, 10, 25) ? 2 : 1;
        expected += QStringList(nights, at({2, 30}) + "Timed schedule set: night, dim=1");
        expected << at(Sunrise.addSecs(-30 * 60)) + "Sunrise schedule set: dawn, time offset=-30, dim=1";
        if (daysOf[Weekends].contains(weekday))
            expected << at(Sunset.addSecs(120 * 60)) + "Sunset schedule set: dusk, time offset=120, dim=1";
        for (int type = 0; type < daysOf.size(); ++type) {
            if (daysOf[type].contains(weekday))
                expected << at({23, 59}) + "Timed schedule set: " + QString::number(type) + ", dim=1";
        }
        ASSERT_EQ(lines.mid(line, expected.size()), expected);
        line += expected.size();
    }
    EXPECT_EQ(line, lines.size());
}

}  // namespace lumivesta
