#include "platform/lan_address.h"

#include <QNetworkInterface>

namespace lumivesta {

QString lanAddress()
{
    // Tunnels cannot broadcast, and the bridges of containers and virtual machines are listed after the hardware.
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!interface.flags().testFlags(QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString();
        }
    }
    return "127.0.0.1";
}

}  // namespace lumivesta
