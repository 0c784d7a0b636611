#include "settings/setting_records.h"

#include "core/light_state.h"
#include "core/lights_document.h"
#include "core/notices.h"
#include "core/texts.h"
#include "core/ui_texts.h"
#include "settings/apply.h"

namespace lumivesta {

namespace {

/// With one unit a new setting glows, so that there is something to see; with more the user picks the channels.
void appendCopy(Element units, Unit entry, bool glows)
{
    const bool hue = entry.isHueBridge();
    const Element copy = units.append("unit");
    for (const char* name : {"mac", "ip", "port", "type", "name"})
        copy.set(name, entry.attribute(name));
    for (const char* name : hue ? std::vector{"id", "usr"} : std::vector{"channels"})
        copy.set(name, entry.attribute(name));

    const int level = glows ? 40 : 0;
    for (int n = 0, count = hue ? entry.count() : ChannelCount; n < count; ++n) {
        const Channel channel(copy.append("ch" + QString::number(n + 1)).node());
        channel.setOn(glows);
        channel.setValue(level);
        if (hue) {
            channel.set("hue", level);
            channel.set("sat", level);
        }
        channel.setDimspeed(hue ? 4 : 7);
        if (!hue)
            channel.set("color", entry.channel(n).color());
        channel.setText(entry.channel(n).name());
    }
}

std::vector<Element> schedulesOf(Setting setting)
{
    std::vector<Element> schedules = myschedules().children();
    std::erase_if(schedules, [&](Element schedule) { return !sameText(schedule.attribute("setting"), setting.id()); });
    return schedules;
}

}  // namespace

Setting AddLumivestaLightSetting()
{
    const QString count = QString::number(mysettings().count() + 1);
    const QString id = unusedTimeId([&](const QDateTime& time) { return QString("L-" + getDateStr(time) + count); },
                                    [](const QString& candidate) { return bool(findSetting(candidate)); });
    const Setting setting(mysettings().append("setting").node());
    setting.set("id", id);
    setting.set("effect", 0);
    setting.set("name", t_NewLightSetting());

    const Element units = setting.append("units");
    const std::vector<Unit> entries = unitRegistry().children<Unit>();
    for (const Unit entry : entries) {
        if (!entry.isHueBridge() || entry.number("state") > 0)
            appendCopy(units, entry, entries.size() < 2);
    }
    setting.music();
    SaveLumivestaLightXML();
    return setting;
}

void DeleteLumivestaLightSetting(int index)
{
    const Setting setting = settingAt(index);
    if (!setting)
        return;
    if (index == LastLumivestaLightSettingIndex)
        clearActiveSetting();
    for (const Element schedule : schedulesOf(setting))
        schedule.remove();
    setting.remove();
    LastLumivestaLightSettingIndex = indexAfterRemoval(LastLumivestaLightSettingIndex, index);
    SaveLumivestaLightXML();
    emit lightsNotices()->settingRemoved(index);
}

void renameLightSetting(Setting setting, const QString& name)
{
    if (!setting)
        return;
    setting.set("name", name);
    // An old name element would bring the former name back at the next start.
    setting.find("name").setText(name);
    for (const Element schedule : schedulesOf(setting))
        schedule.set("name", name);
    SaveLumivestaLightXML();

    if (setting.index() == LastLumivestaLightSettingIndex) {
        ActiveSettingName = name;
        RefreshBot();
    }
}

void moveLightSetting(int from, int to)
{
    if (from == to || !settingAt(from) || !settingAt(to))
        return;
    ReIndexNode(settingAt(from), to > from ? to + 1 : to);
    LastLumivestaLightSettingIndex = indexAfterMove(LastLumivestaLightSettingIndex, from, to);
    emit lightsNotices()->settingMoved(from, to);
}

QString GetColor(const QString& code)
{
    const QString letter = code.toUpper();
    return letter == "R" || letter == "G" || letter == "B" ? letter : "W";
}

}  // namespace lumivesta
