#pragma once

#include <array>

namespace lumivesta {

inline constexpr int FullHue = 65535;
inline constexpr int FullComponent = 255;

/// A colour as a lamp stores it.
struct LampColour {
    int hue;         ///< 0..65535, from red round to red
    int saturation;  ///< 0..255
    int brightness;  ///< 0..255
};

// Red, green and blue are 0..255. Both conversions take a number that is out of range as the nearest one inside it.
std::array<int, 3> HSVtoRGB(int hue, int saturation, int brightness);
LampColour RGBtoHSV(int red, int green, int blue);

}  // namespace lumivesta
