#include "hue/bridge_discovery.h"

#include "core/lights_document.h"
#include "hue/bridge_records.h"
#include "hue/bridge_requests.h"
#include "hue/hue_client.h"

namespace lumivesta {

namespace {

/// Pairing is the one request that a bridge takes from a stranger, so it doubles as the probe.
void probeAndRegister(const QString& address, const QString& id)
{
    fetch(pairingRequest(address, BridgePort), MyHueClient, [address, id](const FetchResult& result) {
        const std::optional<QString> name = decodeUserName(result.body);
        const bool isBridge = result.ok() && (name || decodeError(result.body) == LinkButtonError);
        if (!isBridge || findUnit(id) || !AddPhilipsHueBridge(address, id))
            return;
        emit lightsNotices()->unitDiscovered();
        if (name) {
            storeUserName(findBridge(id), *name);
            MyHueClient->contact(id);
        }
    });
}

}  // namespace

void DetectPhilipsHueBridge()
{
    // Any status request during the wait would end the mode, and with it the search that the user asked for.
    fetch(discoveryRequest(HueDiscoveryService), MyHueClient, [mode = UDPSock1Mode](const FetchResult& result) {
        if (const auto bridge = decodeDiscovery(result.body); bridge && result.ok())
            CheckPhilipsHueBridge(bridge->address, bridge->id, mode);
    });
}

void CheckPhilipsHueBridge(const QString& address, const QString& id, UnitSocketMode mode)
{
    // A bridge's id serves as its MAC.
    for (const Unit record : unitAndCopies(id)) {
        if (record.isHueBridge())
            record.set("ip", address);
    }
    if (mode == UnitSocketMode::Registering && !findUnit(id))
        probeAndRegister(address, id);
}

}  // namespace lumivesta
