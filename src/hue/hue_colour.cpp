#include "hue/hue_colour.h"

#include <QColor>
#include <algorithm>

namespace lumivesta {

namespace {

float shareOf(int value, int full)
{
    return static_cast<float>(std::clamp(value, 0, full)) / static_cast<float>(full);
}

}  // namespace

std::array<int, 3> HSVtoRGB(int hue, int saturation, int brightness)
{
    const QColor colour =
        QColor::fromHsvF(shareOf(hue, FullHue), shareOf(saturation, FullComponent), shareOf(brightness, FullComponent));
    return {colour.red(), colour.green(), colour.blue()};
}

LampColour RGBtoHSV(int red, int green, int blue)
{
    const QColor colour =
        QColor::fromRgbF(shareOf(red, FullComponent), shareOf(green, FullComponent), shareOf(blue, FullComponent));
    // Qt gives grey the hue -1.
    return {qRound(std::max(colour.hsvHueF(), 0.0F) * FullHue), colour.hsvSaturation(), colour.value()};
}

}  // namespace lumivesta
