#pragma once

#include <QString>
#include <optional>

namespace lumivesta {

/// The system's number for the network interface that the link of an IPv6 address names: the part after "%" in
/// "fe80::1%eth0" or "fe80::1%2", read as the system's own tools read it, as an interface's name first and else as
/// its number. Nothing when it is neither.
std::optional<unsigned> linkIndex(const QString& link);

/// An address as the host of a URL: a bare IPv6 one in brackets, its link as the URL's zone ("[fe80::7%25eth0]"), as
/// a URL can hold no other; any other text, such as an IPv4 address, a host name, "host:port" or an IPv6 address in
/// brackets already, as it stands.
QString hostInUrl(const QString& address);

/// The link of an address on that interface as the system's tools write it: the interface's name, or its number
/// while it has none.
QString linkName(unsigned index);

}  // namespace lumivesta
