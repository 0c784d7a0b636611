#include "hue/lamp_senders.h"

#include "core/light_state.h"
#include "hue/bridge_protocol.h"
#include "hue/bridge_records.h"
#include "hue/bridge_requests.h"
#include "hue/hue_client.h"

namespace lumivesta {

namespace {

using namespace std::chrono;
using Tenths = duration<qint64, std::deci>;

constexpr Tenths RestPerLamp{2};

struct LampState {
    LampColour colour;
    int transition;
};

int dimmed(double level)
{
    return toInteger(level * outputDimmer());
}

void sendLamps(Bridge bridge, const std::function<LampState(Lamp)>& stateOf)
{
    const QString mac = bridge.mac().toLower();
    const Bridge entry = findBridge(mac);
    QMap<int, HueClient::LampRequest> states;
    for (const Lamp lamp : bridge.lamps()) {
        if (!lamp.isOn())
            continue;
        const int position = lamp.index();
        const Lamp registered = entry.lamp(position);
        const QString id = (registered ? registered : lamp).id();
        const auto [colour, transition] = stateOf(lamp);
        states.insert(position, {id, encodeLampState(colour, transition)});
    }
    // Each bridge rests on its own: with one rest for all, a setting's second bridge would never get a turn.
    MyHueClient->setLamps(mac, states, RestPerLamp * bridge.count() + Tenths(1));
}

}  // namespace

void SetPhilipsHueLights(Unit unit)
{
    sendLamps(Bridge(unit), [](Lamp lamp) {
        LampColour colour = lamp.colour();
        colour.brightness = dimmed(lamp.value());
        return LampState{colour, lamp.dimspeed()};
    });
}

void SetPhilipsHueRGB(Unit unit, int r, int g, int b, int transition)
{
    sendLamps(Bridge(unit), [&](Lamp) { return LampState{RGBtoHSV(dimmed(r), dimmed(g), dimmed(b)), transition}; });
}

}  // namespace lumivesta
