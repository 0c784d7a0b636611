#include "schedule/schedule_log.h"

#include "core/monthly_log.h"
#include "core/version.h"
#include "platform/clock.h"

namespace lumivesta {

void LogSchedule(const QString& text)
{
    if (!logsch)
        return;
    const QDateTime now = Clock::now();
    appendToMonthlyLog(ScheduleLogName, now.date(), "# " + getLumivestaVersion() + ", Schedule log.",
                       '\n' + now.toString(u"yyyy-MM-dd @ HH:mm.ss") + " --> " + text);
}

}  // namespace lumivesta
