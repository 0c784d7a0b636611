#pragma once

#include <QString>

namespace lumivesta {

/// Whom the remote counts as one caller when it limits tries and connections: an IPv4 address, or the /64 of an IPv6
/// one, since a host on the home's network can take as many addresses of its /64 as it likes; on its link, for a
/// link-local one, as a host can take addresses only on its own. The socket has already reduced an IPv4-mapped address
/// to dotted IPv4. Anything that is no address stands for itself.
QString callerGroup(const QString& address);

}  // namespace lumivesta
