#include "core/lights_document.h"
#include "fuzz_target.h"
#include "hue/bridge_records.h"
#include "hue/bridge_requests.h"
#include "units/unit_registry.h"

namespace lumivesta {

/// The input is taken for each of the replies that a bridge or the discovery service can give.
void fuzz(const QByteArray& input)
{
    DeleteLumivestaLightUnit(0);
    const DiscoveredBridge found = decodeDiscovery(input).value_or(DiscoveredBridge{"10.99.0.2", "bridge"});
    AddPhilipsHueBridge(found.address, found.id);
    const Bridge bridge = findBridge(found.id);

    decodeError(input);
    storeUserName(bridge, decodeUserName(input).value_or("user"));
    storeLamps(bridge, decodeLamps(input).value_or(std::vector<ListedLamp>{{"1", "Lamp"}}));

    for (const Lamp lamp : bridge.lamps()) {
        const QUrl url = lampStateRequest(bridge, lamp.id(), {}).url;
        if (url.path().count('/') != 5 || url.hasQuery() || url.hasFragment() || url.path().contains(".."))
            qFatal("A reply changed what a lamp request asks for");
    }
    requireLoadableLights();
}

}  // namespace lumivesta
