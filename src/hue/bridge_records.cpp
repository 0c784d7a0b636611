#include "hue/bridge_records.h"

#include "core/lights_document.h"
#include "core/notices.h"

namespace lumivesta {

namespace {

constexpr int Unpaired = 0;
constexpr int Paired = 1;

Lamp lampWithId(Bridge entry, const QString& id)
{
    const std::vector<Lamp> lamps = entry.lamps();
    if (const auto known = std::ranges::find(lamps, id, &Lamp::id); known != lamps.end())
        return *known;
    if (lamps.size() >= MostLamps)
        return {};
    const Lamp lamp(entry.append("ch" + QString::number(lamps.size() + 1)).node());
    lamp.set("id", id);
    return lamp;
}

}  // namespace

Bridge findBridge(const QString& mac)
{
    const Unit unit = findUnit(mac);
    return unit.isHueBridge() ? Bridge(unit) : Bridge();
}

bool AddPhilipsHueBridge(const QString& address, const QString& id)
{
    if (unitRegistry().count() >= MostRegistryEntries) {
        showMessage("Sorry, you can only have up to 99 Lumivesta Light Units or Philips hue bridges.");
        return false;
    }
    const Element entry = unitRegistry().append("unit");
    entry.set("mac", id);
    entry.set("ip", address);
    entry.set("port", BridgePort);
    entry.set("type", "hue");
    entry.set("name", "Philips hue bridge");
    entry.set("id", id);
    entry.set("usr", "");
    entry.set("lights", 0);
    entry.set("state", Unpaired);
    SaveLumivestaLightXML();
    emit lightsNotices()->unitAdded(entry.index());
    return true;
}

void storeUserName(Bridge entry, const QString& name)
{
    for (const Unit record : unitAndCopies(entry.mac()))
        record.set("usr", name);
    entry.set("state", Paired);
    SaveLumivestaLightXML();
}

void storeLamps(Bridge entry, const std::vector<ListedLamp>& listed)
{
    const std::vector<Unit> records = unitAndCopies(entry.mac());
    for (const auto& [id, name] : listed) {
        const int position = lampWithId(entry, id).index();
        for (const Unit record : records)
            record.channel(position).setText(name);
    }
    entry.set("lights", entry.count());
    entry.set("state", Paired);
    SaveLumivestaLightXML();
}

}  // namespace lumivesta
