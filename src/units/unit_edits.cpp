#include "units/unit_edits.h"

#include "core/lights_document.h"
#include "core/notices.h"
#include "platform/datagram_socket.h"
#include "units/unit_requests.h"

namespace lumivesta {

namespace {

void storeEverywhere(Unit entry, const char* attribute, const QString& value)
{
    for (const Unit unit : entryAndCopies(entry))
        unit.set(attribute, value);
    SaveLumivestaLightXML();
}

}  // namespace

Unit UnitReference::operator()() const
{
    const Unit entry = unitRegistry().child<Unit>(m_index);
    return entry.mac() == m_mac ? entry : findUnit(m_mac);
}

std::vector<Unit> entryAndCopies(Unit entry)
{
    if (!entry)
        return {};
    std::vector<Unit> units = unitAndCopies(entry.mac());
    std::erase_if(units, [entry](Unit unit) { return unit.parent() == entry.parent() && unit != entry; });
    return units;
}

void renameUnit(Unit entry, const QString& name)
{
    if (!entry)
        return;
    storeEverywhere(entry, "name", name);
    emit lightsNotices()->unitRenamed(entry.index());
}

void changeUnitAddress(Unit entry, const QString& address)
{
    if (!entry)
        return;
    if (!parseIPv4(address.toStdString()))
        return showMessage("That is not a valit ip number");
    storeEverywhere(entry, "ip", address);
    sendSetIpCommand(entry.mac(), address);
}

}  // namespace lumivesta
