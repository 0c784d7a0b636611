#pragma once

#include <QTimer>

namespace lumivesta {

/// Whether a setting's `effect` is the period of random colours, in milliseconds.
constexpr bool isEffectPeriod(double effect)
{
    return effect >= 10 && effect <= 60000;
}

/// Sends a new random colour to the units of the active setting on every tick.
class EffectTimer : public QTimer {
public:
    EffectTimer();

private:
    void tick() const;
};

inline namespace LumivestaLightModule {
inline EffectTimer* MyEffectTimer = nullptr;
}

}  // namespace lumivesta
