#pragma once

#include "hue/bridge.h"
#include "platform/http_fetch.h"

// A request for a record whose address, user name or lamp id is unfit for a URL has no URL, and fails unsent.
namespace lumivesta {

FetchRequest discoveryRequest(const QUrl& service);
FetchRequest pairingRequest(const QString& address, int port);
FetchRequest lampListRequest(Bridge bridge);
/// A lamp's state, as encodeLampState() gives it.
FetchRequest lampStateRequest(Bridge bridge, const QString& lampId, const QByteArray& state);

}  // namespace lumivesta
