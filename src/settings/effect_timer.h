#pragma once

#include <QTimer>

namespace lumivesta {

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
