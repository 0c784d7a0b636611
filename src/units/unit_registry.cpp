#include "units/unit_registry.h"

#include "core/lights_document.h"
#include "core/notices.h"
#include "core/texts.h"
#include "core/ui_texts.h"
#include "units/unit_models.h"

#include <optional>

namespace lumivesta {

namespace {

void appendChannels(Element owner, int value, int dimspeed)
{
    for (int n = 1; n <= ChannelCount; ++n) {
        const Channel channel(owner.append("ch" + QString::number(n)).node());
        channel.setOn(true);
        channel.setValue(value);
        channel.setDimspeed(dimspeed);
    }
}

void appendButtonPresets(Element unit)
{
    int button = 0;
    for (const int level : {250, 187, 125, 125, 125, 125}) {
        const Element preset = unit.append("btn" + QString::number(++button));
        preset.set("btnID", button);
        appendChannels(preset, level, 8);
    }
}

/// A unit that is entered by hand has no type.
void addUnit(const QString& mac, const QString& ip, const QString& port, const std::optional<QString>& type)
{
    if (unitRegistry().count() >= MostRegistryEntries)
        return showMessage("Sorry, you can only have up to 99 Lumivesta Light Units.");

    const Element unit = unitRegistry().append("unit");
    unit.set("mac", mac);
    unit.set("ip", ip);
    unit.set("port", port);
    if (type)
        unit.set("type", *type);
    unit.set("name", type ? familyOf(*type).unitName : t_LEDdriver());

    appendChannels(unit, type ? 50 : 125, type ? 8 : 10);
    for (const Element channel : unit.children()) {
        channel.set("color", "w");
        XMLHelper::AddTextNodeToNode(channel.node(), "Channel " + QString::number(channel.index() + 1));
    }
    if (type && hasbuttons(*type))
        appendButtonPresets(unit);

    SaveLumivestaLightXML();
    emit lightsNotices()->unitAdded(unit.index());
}

}  // namespace

void AddLumivestaLightUnit(const QString& mac, const QString& ip, const QString& port, const QString& type)
{
    addUnit(mac, ip, port, type);
}

void AddLumivestaLightUnit(const QString& mac, const QString& ip, const QString& port)
{
    addUnit(mac, ip, port, std::nullopt);
}

QString placeholderMac()
{
    return unusedTimeId([](const QDateTime& time) { return time.toString(u"yyyyMdHms"); },
                        [](const QString& mac) { return !unitAndCopies(mac).empty(); });
}

void DeleteLumivestaLightUnit(int index)
{
    const Unit entry = unitRegistry().child<Unit>(index);
    if (!entry)
        return;
    // An imported registry can hold a MAC twice, and then each of those entries goes.
    std::vector<int> removedEntries;
    for (const Unit unit : unitAndCopies(entry.mac())) {
        if (unit.parent() == unitRegistry())
            removedEntries.push_back(unit.index());
        unit.remove();
    }
    SaveLumivestaLightXML();
    for (const int removed : removedEntries)
        emit lightsNotices()->unitRemoved(removed);
}

}  // namespace lumivesta
