#pragma once

#include "core/records.h"
#include "simulated_unit.h"

namespace lumivesta {

using Bytes = SimulatedUnit::Bytes;

/// Puts a simulated unit into the registry, as a discovery would.
Unit registerUnit(const SimulatedUnit& unit);

/// The 29 bytes of a request. Levels and fades that are left out repeat the last one given.
Bytes frame(int operation, Bytes levels = {0}, Bytes fades = {0});

/// Waits for the unit's oldest frame that the test has not yet seen; no bytes if none comes.
Bytes nextFrame(SimulatedUnit& unit);

}  // namespace lumivesta
