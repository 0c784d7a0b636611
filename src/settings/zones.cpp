#include "settings/zones.h"

#include "core/lights_document.h"
#include "core/texts.h"
#include "core/ui_texts.h"

namespace lumivesta {

namespace {

Element membership(Setting setting, const QString& zoneId)
{
    return Element(setting.node().child("zones")).childWith("zid", zoneId);
}

void removeMemberships(Setting setting, const QString& zoneId)
{
    while (const Element member = membership(setting, zoneId))
        member.remove();
}

}  // namespace

void AddLumivestaZONE()
{
    const QString id =
        unusedTimeId([](const QDateTime& time) { return QString("Z-" + getDateStr(time)); },
                     [](const QString& candidate) { return bool(myzones().childWith("id", candidate)); });
    const Element zone = myzones().append("zone");
    zone.set("id", id);
    zone.set("name", t_NewZone());
    SaveLumivestaLightXML();
    emit lightsNotices()->zoneAdded(zone.index());
}

void DeleteLumivestaZone(int index)
{
    const Element zone = myzones().child(index);
    if (!zone)
        return;
    for (const Setting setting : mysettings().children<Setting>())
        removeMemberships(setting, zone.attribute("id"));
    zone.remove();
    SaveLumivestaLightXML();
    emit lightsNotices()->zoneRemoved(index);
}

void renameZone(int index, const QString& name)
{
    myzones().child(index).set("name", name);
    SaveLumivestaLightXML();
    emit lightsNotices()->zoneRenamed(index);
}

std::vector<Setting> settingsInZone(const QString& zoneId)
{
    std::vector<Setting> settings = mysettings().children<Setting>();
    std::erase_if(settings, [&](Setting setting) { return !membership(setting, zoneId); });
    return settings;
}

void addToZone(Setting setting, const QString& zoneId)
{
    if (!setting || membership(setting, zoneId))
        return;
    setting.container("zones").append("zone").set("zid", zoneId);
    SaveLumivestaLightXML();
}

void removeFromZone(Setting setting, const QString& zoneId)
{
    removeMemberships(setting, zoneId);
    SaveLumivestaLightXML();
}

}  // namespace lumivesta
