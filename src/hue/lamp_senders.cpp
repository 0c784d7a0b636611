#include "hue/lamp_senders.h"

#include "core/light_state.h"
#include "hue/bridge_records.h"
#include "hue/bridge_requests.h"
#include "hue/hue_client.h"
#include "platform/clock.h"

namespace lumivesta {

namespace {

using namespace std::chrono;
using Tenths = duration<qint64, std::deci>;

constexpr Tenths RestPerLamp{2};

/// By MAC, when each bridge was last sent to. With one time for all, a setting's second bridge would never get a turn.
QHash<QString, Tenths> LastHue;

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
    if (remainingRest(bridge) > 0ms)
        return;
    const QString mac = bridge.mac().toLower();
    const Bridge entry = findBridge(mac);
    for (const Lamp lamp : bridge.lamps()) {
        if (!lamp.isOn())
            continue;
        const int position = lamp.index();
        const Lamp registered = entry.lamp(position);
        const auto [colour, transition] = stateOf(lamp);
        MyHueClient->setLamp(mac, position,
                             lampStateRequest(bridge, (registered ? registered : lamp).id(), colour, transition));
        LastHue[mac] = floor<Tenths>(Clock::monotonic());
    }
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

milliseconds remainingRest(Unit unit)
{
    const auto last = LastHue.constFind(unit.mac().toLower());
    if (last == LastHue.cend())
        return 0ms;
    const Tenths firstFree = *last + RestPerLamp * unit.count() + Tenths(1);
    return std::max(ceil<milliseconds>(firstFree - Clock::monotonic()), 0ms);
}

}  // namespace lumivesta
