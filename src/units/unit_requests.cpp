#include "units/unit_requests.h"

#include "core/light_state.h"
#include "core/notices.h"
#include "units/unit_socket.h"

namespace lumivesta {

namespace {

void poll(const char* operation, const UnitFrame& frame, Unit unit)
{
    if (!unit)
        return reportFailure(operation);
    UDPSock1Mode = UnitSocketMode::Polling;
    MyUDPSock1->send(frame, unit);
}

}  // namespace

void GetLumivestaUnitStatus(Unit unit)
{
    poll("GetLumivestaUnitStatus", {Operation::InfoRequest}, unit);
}

void SetPWMFrequency(int step, Unit unit)
{
    poll("SetPWMFrequency", {Operation::Configure, {levelByte(std::clamp(step, 1, 10))}}, unit);
}

void SetTmax(int temperature, Unit unit)
{
    poll("SetTmax", {Operation::Configure, {0, levelByte(std::clamp(temperature, 20, 80))}}, unit);
}

void SetLumivestaDefaultLights(Unit unit)
{
    if (const auto channels = readChannels(unit))
        MyUDPSock1->send(storedFrame(Operation::StoreDefaults, *channels, 0), unit);
    else
        reportFailure("SetLumivestaDefaultLights");
}

void DetectLumivestaLightUnits()
{
    MyUDPSock1->broadcast("X");
}

void sendSetIpCommand(const QString& mac, const QString& address)
{
    UDPSock1Mode = UnitSocketMode::AwaitingAddressChange;
    MyUDPSock1->broadcast("A" + mac.toUtf8() + MyUDPSock1->key().SetIpToken + address.toUtf8());
}

}  // namespace lumivesta
