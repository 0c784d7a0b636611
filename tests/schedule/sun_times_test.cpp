#include "core/monthly_log.h"
#include "core/version.h"
#include "schedule/schedule_log.h"
#include "schedule/sun_times.h"
#include "support/basics.h"

#include <QDir>

namespace lumivesta {

using ::testing::ElementsAre;

TEST(SunTimes, AreMeanSolarTimeOnTheUtcDate)
{
    const QDateTime newYear({2026, 1, 1}, {12, 0}, Qt::UTC);
    const QDateTime stillNewYearInGreenwich({2026, 1, 2}, {0, 1}, Qt::OffsetFromUTC, 3600);
    const struct {
        QDateTime now;
        double longitude, latitude;
        bool summerTime;
        const char *rise, *set;
    } cases[] = {
        {newYear, -74, 40.7, false, "07:25:15", "16:43:46"},
        {newYear, -74, 40.7, true, "08:25:15", "17:43:46"},
        {newYear, 74, 40.7, false, "07:25:17", "16:44:06"},
        {stillNewYearInGreenwich, -74, 40.7, false, "07:25:15", "16:43:46"},
    };
    for (const auto& [now, longitude, latitude, summerTime, rise, set] : cases) {
        const TestClock clock(now);
        IsDaylightSavingsTime = summerTime;
        EXPECT_THAT(getSunriseSunset(longitude, latitude), ElementsAre(rise, set));
        EXPECT_EQ(Sunrise.toString() + Sunset.toString(), QString(rise) + set);
    }
}

TEST(SunTimes, AreTimesOfDayAtThePolesAndForNonsense)
{
    const TestClock clock({{2026, 1, 1}, {12, 0}, Qt::UTC});
    for (const auto& [latitude, hour] : {std::pair{78, 12}, {90, 12}, {-78, 0}, {-90, 0}}) {
        getSunriseSunset(15, latitude);
        EXPECT_EQ(Sunrise.hour(), hour) << latitude;
        EXPECT_LE(qAbs(Sunrise.secsTo(Sunset)), 1) << latitude;
    }
    getSunriseSunset(1e308, -1e308);
    EXPECT_TRUE(Sunrise.isValid() && Sunset.isValid());
}

TEST(ScheduleLog, HasAFileForEachMonthAndNeverFailsItsCaller)
{
    TestClock clock({{2026, 1, 1}, {0, 1}, Qt::UTC});
    const QByteArray header = "# " + getLumivestaVersion().toUtf8() + ", Schedule log.\n";
    LogSchedule("switched off");
    EXPECT_FALSE(QDir(logsFolder()).exists());

    logsch = true;
    putFile(logsFolder(), "a file in the folder's place");
    LogSchedule("dropped");
    ASSERT_TRUE(QFile::remove(logsFolder()));

    getSunriseSunset(-74, 40.7);
    LogSchedule("Küche");
    clock.now = {{2100, 2, 1}, {0, 0, 30}, Qt::OffsetFromUTC, 3600};
    LogSchedule("later");
    EXPECT_EQ(fileBytes(logsFolder() + "/2601_schedule.log"),
              header + "2026-01-01 @ 00:01.00 --> Sunrise today is set to 07:25.15, Sunset today is set to 16:43.46\n"
                       "2026-01-01 @ 00:01.00 --> Küche");
    EXPECT_EQ(fileBytes(logsFolder() + "/0002_schedule.log"), header + "2100-02-01 @ 00:00.30 --> later");
}

}  // namespace lumivesta
