#pragma once

#include <QTimer>

namespace lumivesta {

/// Looks for units and bridges once, when the program has had three seconds to settle.
class delayTimer : public QTimer {
public:
    delayTimer();
};

inline namespace LumivestaLightModule {
inline delayTimer* MyDelayTimer = nullptr;
}

/// Looks for LED units and for a Hue bridge. What is found is added only while `UDPSock1Mode` says so.
void detectUnitsAndBridges();

}  // namespace lumivesta
