#include "support/simulated_units.h"

#include "core/lights_document.h"
#include "support/basics.h"
#include "units/unit_frame.h"
#include "units/unit_registry.h"

namespace lumivesta {

Unit registerUnit(const SimulatedUnit& unit)
{
    AddLumivestaLightUnit(unit.mac, unit.ip, QString::number(SimulatedUnit::Port), unit.type);
    return findUnit(unit.mac);
}

Bytes frame(int operation, Bytes levels, Bytes fades)
{
    levels.resize(12, int{levels.last()});
    fades.resize(12, int{fades.last()});
    return Bytes{0xFE, operation} + levels + fades + Bytes{UnitKey().guard1, UnitKey().guard2, 0xFF};
}

Bytes nextFrame(SimulatedUnit& unit)
{
    return eventually([&] { return !unit.frames.isEmpty(); }) ? unit.frames.takeFirst() : Bytes();
}

}  // namespace lumivesta
