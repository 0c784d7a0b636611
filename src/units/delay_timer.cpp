#include "units/delay_timer.h"

#include "hue/bridge_discovery.h"
#include "units/unit_requests.h"

namespace lumivesta {

delayTimer::delayTimer()
{
    setSingleShot(true);
    setInterval(std::chrono::seconds(3));
    connect(this, &QTimer::timeout, this, detectUnitsAndBridges);
}

void detectUnitsAndBridges()
{
    DetectLumivestaLightUnits();
    DetectPhilipsHueBridge();
}

}  // namespace lumivesta
