#pragma once

#include <QString>
#include <QTime>
#include <array>

namespace lumivesta {

inline namespace LumivestaLightModule {
/// The user's switch that adds an hour to sunrise and sunset.
inline bool IsDaylightSavingsTime = false;

/// Today's, in local mean solar time. The time zone is not applied: the offsets of stored schedules make up for it.
inline QTime Sunrise{0, 0};
inline QTime Sunset{0, 0};
}  // namespace LumivestaLightModule

/// Computes, stores and logs `Sunrise` and `Sunset` for a place in decimal degrees, and returns both as "07:25:15".
/// In the polar night the two meet at noon, and under the midnight sun at midnight.
std::array<QString, 2> getSunriseSunset(double longitude, double latitude);

/// The same for the place in the preferences.
void updateSunTimes();

}  // namespace lumivesta
