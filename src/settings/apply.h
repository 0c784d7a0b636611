#pragma once

#include <QString>
#include <chrono>
#include <optional>

// Applying makes a light setting the active one. The caller sets `Masterdimmer` first.
// An id that names no setting does nothing; a position that names nothing is reported and changes nothing.
namespace lumivesta {

inline namespace LumivestaLightModule {
/// On the monotonic clock: until then, schedules leave the effect or the music that the user chose running.
inline std::optional<std::chrono::microseconds> SettingDelay;
}  // namespace LumivestaLightModule

void SetLumivestaLightSetting(int index);
void SetLumivestaLightSetting(const QString& id);

/// These also play the song at that position of the playlist, whatever the music mode.
void SetLumivestaLightSetting(int index, int song);
void SetLumivestaLightSetting(const QString& id, int song);

/// For schedules and scenario steps. During the hold-off a plain setting only sends its levels.
void SetScheduledLumivestaLightSetting(const QString& id);

/// Stops all that the active setting has started, and leaves none active. The lamps stay as they are.
void clearActiveSetting();

}  // namespace lumivesta
