#pragma once

#include <QString>

namespace lumivesta {

inline namespace LumivestaLightModule {
/// Whether the schedule log is written.
inline bool logsch = false;
}  // namespace LumivestaLightModule

/// Its name among the monthly logs.
inline constexpr const char* ScheduleLogName = "schedule";

/// Adds a line with the date and time. Never fails its caller.
void LogSchedule(const QString& text);

}  // namespace lumivesta
