#pragma once

#include <QString>
#include <algorithm>

namespace lumivesta {

/// What the program is waiting to hear from the network.
enum class UnitSocketMode {
    Idle = 0,
    Registering = 1,  ///< units and bridges that answer a discovery are added
    AwaitingAddressChange = 2,
    Polling = 20,  ///< as Idle
};

inline namespace LumivestaLightModule {
inline UnitSocketMode UDPSock1Mode = UnitSocketMode::Idle;

/// Scales every level that applies light; 1 is full.
inline double Masterdimmer = 1;

/// The position of the light setting that was applied last, or -1.
inline int LastLumivestaLightSettingIndex = -1;

/// The names that the footer shows.
inline QString ActiveSettingName;
inline QString ActiveSongName;
}  // namespace LumivestaLightModule

/// `Masterdimmer` as it goes out: stored schedules and scenarios can put any number there.
inline double outputDimmer()
{
    return std::clamp(Masterdimmer, 0.0, 1.0);
}

}  // namespace lumivesta
