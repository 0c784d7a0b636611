#pragma once

#include <QTimer>

namespace lumivesta {

/// The heartbeat. At the start of every minute it fires the schedules and sets the periodic work going.
class ScheduleTimer : public QTimer {
    Q_OBJECT

public:
    /// Makes the first tick come in two seconds.
    ScheduleTimer();

    /// One tick, for the minute that the clock shows. Minutes that had no tick are not made up for.
    void Action();

signals:
    /// On the sixth tick, then about once a day: time to look for a new version and for a Hue bridge.
    void dailyWorkDue();

    /// Ends every tick while `MonitorCams` is set, even if the last pass over the cameras is still running.
    void cameraCheckDue();

private:
    void redetectUnits();
    void countTowardsDailyWork();

    qint64 m_lastMinute = -1;  // since the epoch
    int scancounter = 0;
    int DayTicker = 1435;
};

inline namespace LumivestaLightModule {
inline ScheduleTimer* MyScheduleTimer = nullptr;
}

/// Sets `IsDaylightSavingsTime` and `logsch`, and then today's sun times, which depend on both.
void readSchedulePreferences();

}  // namespace lumivesta
