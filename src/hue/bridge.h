#pragma once

#include "core/records.h"
#include "hue/hue_colour.h"

namespace lumivesta {

/// One lamp of a bridge. The registry knows its id and name; a light setting's copy holds what it is to show.
struct Lamp : Channel {
    using Channel::Channel;

    /// The bridge's name for a lamp of the registry. Documents from before ids had gaps number the lamps in order.
    QString id() const { return node().attribute("id") ? attribute("id") : QString::number(index() + 1); }

    bool isOn() const { return number("state") > 0; }
    LampColour colour() const { return {integer("hue"), integer("sat"), integer("value")}; }

    void setColour(LampColour colour) const
    {
        setValue(colour.brightness);
        set("hue", colour.hue);
        set("sat", colour.saturation);
    }
};

/// A Philips Hue bridge: its entry in the registry, or the copy that a light setting holds.
struct Bridge : Unit {
    using Unit::Unit;
    explicit Bridge(Unit unit) : Unit(unit) {}

    /// The user name that the bridge issued at pairing. It is the key to the lamps: never show or log it.
    QString hueUser() const { return attribute("usr"); }

    Lamp lamp(int position) const { return child<Lamp>(position); }
    std::vector<Lamp> lamps() const { return children<Lamp>(); }
};

}  // namespace lumivesta
