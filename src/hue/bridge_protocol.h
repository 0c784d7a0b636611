#pragma once

#include "hue/hue_colour.h"

#include <QString>
#include <optional>
#include <vector>

// Version 1 of a bridge's interface, and the discovery service's answer. The decoders take any bytes, and whatever
// they return as an address, id or user name can go into a URL as it is.
namespace lumivesta {

inline constexpr int BridgePort = 80;

/// The one HTTP status of a bridge's replies, its errors included.
inline constexpr int BridgeReplyStatus = 200;

/// Errors that a bridge reports in a reply of status 200.
inline constexpr int UnknownUserError = 1;
inline constexpr int LinkButtonError = 101;

/// Several times what a bridge can hold; it only keeps a faulty one from flooding the lights document.
inline constexpr int MostLamps = 250;

/// Whether the text can only ever be one segment of a path.
bool isSafeInPath(const QString& text);

struct DiscoveredBridge {
    QString address;
    QString id;
};

struct ListedLamp {
    QString id;
    QString name;
};

/// The first bridge that the discovery service names.
std::optional<DiscoveredBridge> decodeDiscovery(const QByteArray& reply);

/// Whether the reply is in a bridge's own form: a list of objects that each tell of a success or an error.
bool isBridgeReply(const QByteArray& reply);

/// The type of the error that a reply begins with.
std::optional<int> decodeError(const QByteArray& reply);

/// The user name that a pairing has yielded.
std::optional<QString> decodeUserName(const QByteArray& reply);

/// The lamps in the order of their ids.
std::optional<std::vector<ListedLamp>> decodeLamps(const QByteArray& reply);

QByteArray encodePairing(const QString& computerName);

/// Without brightness the lamp is switched off. The transition is in tenths of a second.
QByteArray encodeLampState(LampColour colour, int transition);

}  // namespace lumivesta
