#pragma once

#include <QString>

namespace lumivesta {

/// The IPv4 address under which others on the LAN most likely reach this computer; the loopback address without a LAN.
QString lanAddress();

}  // namespace lumivesta
