#include "web/caller_group.h"

#include <QHostAddress>
#include <algorithm>

namespace lumivesta {

QString callerGroup(const QString& address)
{
    const QHostAddress host(address);
    if (host.protocol() != QAbstractSocket::IPv6Protocol)
        return address;
    bool isIPv4 = false;
    const quint32 ipv4 = host.toIPv4Address(&isIPv4);
    if (isIPv4)
        return QHostAddress(ipv4).toString();
    constexpr int NetworkBytes = 8;
    Q_IPV6ADDR network = host.toIPv6Address();
    std::fill(std::begin(network.c) + NetworkBytes, std::end(network.c), quint8{0});
    QHostAddress group(network);
    group.setScopeId(host.scopeId());
    return group.toString() + "/64";
}

}  // namespace lumivesta
