#pragma once

// What the content area shows: the position of a record, the negated tag of a section's own row, or -1.
namespace lumivesta {

inline namespace LumivestaLightModule {
/// The light setting that is open or chosen; or the music, schedules, alarm or scenarios section.
inline int LumivestaLightSettingIndex = -1;

/// The unit that is open, or the units section.
inline int LumivestaLightUnitIndex = -1;

/// The zone that is open, or the light settings section.
inline int LumivestaZoneIndex = -1;
}  // namespace LumivestaLightModule

}  // namespace lumivesta
