#include "settings/effect_timer.h"

#include "core/light_state.h"
#include "core/lights_document.h"
#include "units/level_senders.h"

#include <QRandomGenerator>

namespace lumivesta {

EffectTimer::EffectTimer()
{
    setTimerType(Qt::PreciseTimer);
    setInterval(3000);
    connect(this, &QTimer::timeout, this, &EffectTimer::tick);
}

void EffectTimer::tick() const
{
    // One bit for each of red, green and blue, and never none of them.
    const int colour = QRandomGenerator::global()->bounded(1, 8);
    const int white = QRandomGenerator::global()->bounded(2) * FullLevel;
    const auto level = [colour](int bit) { return (colour >> bit & 1) * FullLevel; };

    const int period = interval();
    const int ledFade = period * 4 / 1000;                          // eighths of a second
    const int hueFade = period * (period < 100 ? 100 : 10) / 1000;  // tenths
    for (const Unit unit : settingAt(LastLumivestaLightSettingIndex).units())
        SetLumivestaLightsWRGB1(unit, white, level(0), level(1), level(2), unit.isHueBridge() ? hueFade : ledFade);
}

}  // namespace lumivesta
