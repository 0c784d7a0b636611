#pragma once

#include "core/records.h"

// Both senders leave the lamps that are off as they are. A bridge takes five requests a second, so after a send it
// rests for two tenths of a second for each of its lamps; what is sent during that rest waits for its end, when each
// lamp gets the latest state asked for it.
namespace lumivesta {

/// Sends each lamp its stored colour, with the brightness scaled by the master dimmer.
void SetPhilipsHueLights(Unit unit);

/// Sends all lamps one colour, scaled by the master dimmer. The transition is in tenths of a second.
void SetPhilipsHueRGB(Unit unit, int r, int g, int b, int transition);

}  // namespace lumivesta
