#include "schedule/heartbeat.h"

#include "alarm/alarm_state.h"
#include "core/light_state.h"
#include "core/lights_document.h"
#include "core/prefs.h"
#include "platform/clock.h"
#include "scenario/target.h"
#include "schedule/schedule_log.h"
#include "schedule/schedule_records.h"
#include "schedule/sun_times.h"
#include "units/unit_requests.h"

#include <QScopedValueRollback>

namespace lumivesta {

namespace {

constexpr int TicksBetweenScans = 10;
constexpr int TicksPerDay = 24 * 60;

/// Keeps a failure from costing the rest of the tick. No box is shown: nobody may be at the computer for weeks.
template <typename Step>
void runAlone(const Step& step)
{
    try {
        step();
    } catch (const std::exception& failure) {
        qWarning("A step of the heartbeat failed: %s", failure.what());
    }
}

QString logText(Schedule schedule)
{
    const QString dim = ", dim=" + schedule.attribute("dim");
    if (schedule.timeBase() == TimeBase::Clock)
        return "Timed schedule set: " + schedule.name() + dim;
    return (schedule.timeBase() == TimeBase::Sunrise ? "Sunrise schedule set: " : "Sunset schedule set: ") +
           schedule.name() + ", time offset=" + schedule.attribute("offset") + dim;
}

void fire(Schedule schedule)
{
    const QScopedValueRollback dimmer(Masterdimmer, schedule.dimmer());
    runTarget(schedule.target(), Apply::Scheduled);
    LogSchedule(logText(schedule));
}

}  // namespace

ScheduleTimer::ScheduleTimer()
{
    setTimerType(Qt::PreciseTimer);
    connect(this, &QTimer::timeout, this, &ScheduleTimer::Action);
    start(std::chrono::seconds(2));
}

void ScheduleTimer::Action()
{
    const QDateTime now = Clock::now();
    start(std::chrono::seconds(60 - now.time().second()));

    // The timer and the wall clock drift apart, and a tick at :59.9 would fire the old minute's schedules twice.
    const qint64 minute = now.toSecsSinceEpoch() / 60;
    if (std::exchange(m_lastMinute, minute) == minute)
        return;

    if (now.time().hour() == 0 && now.time().minute() == 1)
        runAlone(updateSunTimes);
    runAlone([this] { redetectUnits(); });
    runAlone([this] { countTowardsDailyWork(); });
    for (const Schedule schedule : myschedules().children<Schedule>()) {
        if (schedule.isDue(now, Sunrise, Sunset))
            runAlone([schedule] { fire(schedule); });
    }
    if (MonitorCams)
        runAlone([this] { emit cameraCheckDue(); });
}

/// Follows the units whose address has changed, and adds none.
void ScheduleTimer::redetectUnits()
{
    if (scancounter++ < TicksBetweenScans)
        return;
    scancounter = 1;
    UDPSock1Mode = UnitSocketMode::Idle;
    DetectLumivestaLightUnits();
}

void ScheduleTimer::countTowardsDailyWork()
{
    if (DayTicker++ < TicksPerDay)
        return;
    DayTicker = 0;
    emit dailyWorkDue();
}

void readSchedulePreferences()
{
    IsDaylightSavingsTime = prefs::number("DST") == 1;
    logsch = prefs::number("logsch") == 1;
    updateSunTimes();
}

}  // namespace lumivesta
