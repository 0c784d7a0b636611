#pragma once

#include "core/records.h"

// Each request is one datagram: nothing is acknowledged, timed out or repeated.
namespace lumivesta {

/// Asks for the device data; the unit socket asks for the levels when they arrive.
void GetLumivestaUnitStatus(Unit unit);

/// Makes the unit run its outputs at 1 to 10 times its base frequency.
void SetPWMFrequency(int step, Unit unit);

/// Sets the temperature, 20 to 80 °C, above which the unit dims its outputs.
void SetTmax(int temperature, Unit unit);

/// Stores the unit's channels in it as what it shows when it is powered up.
void SetLumivestaDefaultLights(Unit unit);

void DetectLumivestaLightUnits();

/// Tells the unit with that MAC to take a new address, and waits for its confirmation.
void sendSetIpCommand(const QString& mac, const QString& address);

}  // namespace lumivesta
