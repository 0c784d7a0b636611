#pragma once

#include "core/records.h"

// What a unit shows at a press of its buttons 1, 2, 3, 1+2, 1+3 and 2+3, which are numbered 1 to 6.
// Presets go out as they are stored, whatever the master dimmer and the curve.
namespace lumivesta {

struct ButtonPreset : Element {
    using Element::Element;

    int button() const { return integer("btnID"); }
};

ButtonPreset findPreset(Unit unit, int button);

/// The preset, with whatever it lacks added as channels that are off.
ButtonPreset completePreset(Unit unit, int button);

/// Shows the preset on the unit's lamps.
void SetLumivestaBtnValues(Unit unit, int button);

/// Stores the preset in the unit.
void StoreLumivestaBtnValues(Unit unit, int button);

}  // namespace lumivesta
