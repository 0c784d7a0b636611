#include "media/screen_following.h"

#include "core/activity.h"
#include "core/light_state.h"
#include "core/lights_document.h"
#include "hue/lamp_senders.h"
#include "platform/screen.h"
#include "units/level_senders.h"

namespace lumivesta {

namespace {

constexpr int GridColumns = 48;
constexpr int GridRows = 27;
constexpr int Fade = 1;  // an eighth of a second, or a tenth for a Hue lamp, smooths the steps between frames

double meanOf(std::span<const QRgb> samples, int (*component)(QRgb), int darkBelow)
{
    double sum = 0;
    int count = 0;
    for (const QRgb sample : samples) {
        if (component(sample) >= darkBelow) {
            sum += component(sample);
            ++count;
        }
    }
    return count == 0 ? 0 : sum / count;
}

void followScreen()
{
    const std::vector<QRgb> samples = sampleScreen(GridColumns, GridRows);
    if (samples.empty())
        return;
    const auto [r, g, b] = meanColour(samples, exclblack, lockintensity);
    for (const Unit unit : settingAt(LastLumivestaLightSettingIndex).units()) {
        if (unit.isHueBridge())
            SetPhilipsHueRGB(unit, r, g, b, Fade);
        else
            SetLumivestaLightsWRGB2(unit, (r + g + b) / 3, r, g, b, Fade);
    }
}

}  // namespace

VideoTimer::VideoTimer()
{
    setTimerType(Qt::PreciseTimer);
    setInterval(40);
    connect(this, &QTimer::timeout, this, followScreen);
}

ColourLevels meanColour(std::span<const QRgb> samples, int darkBelow, bool raiseToFull)
{
    const double r = meanOf(samples, qRed, darkBelow);
    const double g = meanOf(samples, qGreen, darkBelow);
    const double b = meanOf(samples, qBlue, darkBelow);
    const double strongest = std::max({r, g, b});
    const auto level = [&](double mean) {
        return std::min(toInteger(raiseToFull && strongest > 0 ? mean / strongest * FullLevel : mean), FullLevel);
    };
    return {level(r), level(g), level(b)};
}

void takeScreenOptions(Setting setting)
{
    lockintensity = setting.number("locint") > 0;
    exclblack = lockintensity ? 10 : 0;
}

void startScreenFollowing()
{
    StartCriticalActivity("Synchronizing LED lights to screen with 1/30 second precission");
    MyVideoTimer->start();
}

}  // namespace lumivesta
