#include "core/light_state.h"
#include "core/lights_document.h"
#include "fuzz_target.h"
#include "units/unit_registry.h"
#include "units/unit_socket.h"

namespace lumivesta {

/// The first byte picks who is waiting; the rest are datagrams from one address, divided by "~~".
void fuzz(const QByteArray& input)
{
    const QString address = "10.99.0.11";
    while (unitRegistry().count() > 0)
        DeleteLumivestaLightUnit(0);
    AddLumivestaLightUnit("known", address, "1001", "CCD2.1");

    const int choice = input.isEmpty() ? 0 : static_cast<unsigned char>(input[0]);
    QObject listener;
    MyUDPSock1->setStatusList(&listener);
    if (choice & 1)
        MyUDPSock1->setEditor(&listener, "known");
    UDPResult = choice & 2 ? address : "";
    UDPSock1Mode = choice & 4 ? UnitSocketMode::Registering : UnitSocketMode::AwaitingAddressChange;

    for (const QString& datagram : QString::fromLatin1(input.mid(1)).split("~~"))
        MyUDPSock1->receive(datagram.toLatin1(), address, 1001);
    requireLoadableLights();
}

}  // namespace lumivesta
