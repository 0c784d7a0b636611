#pragma once

#include "core/light_state.h"
#include "core/product.h"

#include <QUrl>

namespace lumivesta {

inline namespace LumivestaLightModule {
/// Names the bridges that have reported to it from the caller's network.
inline QUrl HueDiscoveryService{product::HueDiscoveryUrl};
}  // namespace LumivestaLightModule

/// Asks the discovery service for the bridge of this network and checks it. Returns at once and reports no failure.
void DetectPhilipsHueBridge();

/// Gives a known bridge its address. An unknown one is added if the search began in the mode that registers, and if
/// what answers at the address is a bridge.
void CheckPhilipsHueBridge(const QString& address, const QString& id, UnitSocketMode mode);

}  // namespace lumivesta
