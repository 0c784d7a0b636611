#pragma once

#include "core/records.h"

#include <QColor>
#include <QTimer>
#include <span>

namespace lumivesta {

/// The `effect` of a setting whose lamps take the colour of the screen.
inline constexpr int FollowScreenEffect = 2;

/// Sends the screen's mean colour to the units of the active setting, 25 times a second.
class VideoTimer : public QTimer {
public:
    VideoTimer();
};

inline namespace LumivestaLightModule {
inline VideoTimer* MyVideoTimer = nullptr;

/// A red, green or blue value below this is left out of its mean.
inline int exclblack = 0;

/// The strongest colour is raised to full, and the others with it.
inline bool lockintensity = false;
}  // namespace LumivestaLightModule

/// Channel levels, 0..250.
struct ColourLevels {
    int r, g, b;

    bool operator==(const ColourLevels&) const = default;
};

ColourLevels meanColour(std::span<const QRgb> samples, int darkBelow, bool raiseToFull);

/// Sets `exclblack` and `lockintensity` as the setting asks.
void takeScreenOptions(Setting setting);

void startScreenFollowing();

}  // namespace lumivesta
