#pragma once

#include "hue/bridge.h"
#include "hue/bridge_protocol.h"

namespace lumivesta {

/// The registry's bridge with that MAC.
Bridge findBridge(const QString& mac);

/// Adds a bridge that is not paired yet. False, after a message, when the registry is full.
bool AddPhilipsHueBridge(const QString& address, const QString& id);

/// Marks the bridge as paired, and gives the user name to its entry and to every copy.
void storeUserName(Bridge entry, const QString& name);

/// Appends the lamps that are new and renames the others. None moves or goes, because a copy's lamp is known by its
/// position alone.
void storeLamps(Bridge entry, const std::vector<ListedLamp>& listed);

}  // namespace lumivesta
