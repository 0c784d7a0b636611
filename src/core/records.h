#pragma once

#include "core/xml.h"

// Views of the records in the lights document that every folder of the engine reads.
namespace lumivesta {

inline constexpr int ChannelCount = 12;
inline constexpr int FullLevel = 250;

/// One output of an LED unit, of a button preset or of a setting's copy of a unit; also one lamp of a Hue bridge.
struct Channel : Element {
    using Element::Element;

    bool isOn() const { return number("state") == 1; }
    double value() const { return number("value"); }
    int dimspeed() const { return integer("dimspeed"); }
    QString color() const { return attribute("color"); }
    double watt() const { return number("watt"); }
    QString name() const { return text(); }

    void setOn(bool on) const { set("state", on ? 1 : 0); }
    void setValue(int level) const { set("value", level); }
    void setDimspeed(int fade) const { set("dimspeed", fade); }
};

/// An LED unit or a Hue bridge: its entry in the registry, or the copy that a light setting holds.
struct Unit : Element {
    using Element::Element;

    QString mac() const { return attribute("mac"); }
    QString ip() const { return attribute("ip"); }
    int port() const { return integer("port"); }
    QString type() const { return attribute("type"); }
    QString name() const { return attribute("name"); }
    bool isHueBridge() const { return qstricmp(node().attribute("type").value(), "hue") == 0; }

    Channel channel(int index) const { return child<Channel>(index); }
};

/// A stored scene.
struct Setting : Element {
    using Element::Element;

    QString id() const { return attribute("id"); }
    QString name() const { return attribute("name"); }
    double effect() const { return number("effect"); }

    std::vector<Unit> units() const { return Element(node().child("units")).children<Unit>(); }

    /// The playlist: `mode` and `volume`, and one child per song. A missing one is made, and leaves the volume alone.
    Element music() const
    {
        Element music(node().child("music"));
        if (!music) {
            music = append("music");
            music.set("mode", 0);
            music.set("volume", -1);
        }
        return music;
    }
};

}  // namespace lumivesta
