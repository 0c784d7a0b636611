#pragma once

#include "platform/process_activity.h"

#include <QString>
#include <optional>

namespace lumivesta {

inline namespace LumivestaLightModule {
/// Held while the lights follow the music or the screen, and while an alarm is handled.
inline std::optional<ProcessActivity> CriticalActivity;

/// True while the alarm's mails are on their way; they end the activity themselves.
inline bool AlarmEmailRunning = false;
}  // namespace LumivestaLightModule

/// Does nothing while an activity is held: the first reason stands.
void StartCriticalActivity(const QString& reason);

/// Leaves the activity held while the alarm's mails are on their way.
void EndCriticalActivity();
void EndCriticalActivityNow();

/// Reveals a file or folder in the file manager, if it exists.
void ShowFolder(const QString& item);

}  // namespace lumivesta
