#include "core/lights_document.h"

#include "core/prefs.h"
#include "core/texts.h"

namespace lumivesta {

namespace {

Element unitRegistryOf(Element root)
{
    if (!root.childNamed("myunits")) {
        noteDocumentEdit();
        root.node().prepend_child("myunits");
    }
    return root.container("myunits").container("units");
}

}  // namespace

LightsNotices* lightsNotices()
{
    static LightsNotices instance;
    return &instance;
}

bool openLightsDocument()
{
    LumivestaLightXMLFile = prefs::dataPath("Lumivesta_lights.xml");
    const bool existed = LumivestaLightXML->open(LumivestaLightXMLFile, LightsRootName);
    repairLightsDocument(existed ? LumivestaLightXML->root() : LumivestaLightXML->reset(LightsRootName));
    return existed;
}

void repairLightsDocument(Element root)
{
    unitRegistryOf(root);
    for (const char* name : {"mysettings", "myschedules", "myzones", "myscenarios"})
        root.container(name);

    // Scenario steps had no dimmer at first.
    for (const Element scenario : root.container("myscenarios").children()) {
        for (const XmlNode event : scenario.node().children("event")) {
            if (Element(event).attribute("dim").isEmpty())
                Element(event).set("dim", FullLevel);
        }
    }

    // A setting's name used to be an element.
    for (const Element setting : root.container("mysettings").children()) {
        if (const QString name = setting.find("name").text(); !name.isEmpty())
            setting.set("name", name);
    }
}

bool SaveLumivestaLightXML()
{
    return LumivestaLightXML->save(LumivestaLightXMLFile);
}

void ReIndexNode(Element element, int index)
{
    noteDocumentEdit();
    XmlNode parent = element.node().parent();
    if (const Element follower = element.parent().child(index))
        parent.insert_move_before(element.node(), follower.node());
    else
        parent.append_move(element.node());
    SaveLumivestaLightXML();
}

Element unitRegistry()
{
    return unitRegistryOf(LumivestaLightXML->root());
}

Element mysettings()
{
    return LumivestaLightXML->root().container("mysettings");
}

Element myschedules()
{
    return LumivestaLightXML->root().container("myschedules");
}

Element myzones()
{
    return LumivestaLightXML->root().container("myzones");
}

Element myscenarios()
{
    return LumivestaLightXML->root().container("myscenarios");
}

Unit findUnit(const QString& mac)
{
    return unitRegistry().childWith<Unit>("mac", mac);
}

std::vector<Unit> unitAndCopies(const QString& mac)
{
    std::vector<Unit> result;
    const auto collect = [&](const std::vector<Unit>& units) {
        std::ranges::copy_if(units, std::back_inserter(result), [&](Unit unit) { return sameText(unit.mac(), mac); });
    };
    collect(unitRegistry().children<Unit>());
    for (const Setting setting : mysettings().children<Setting>())
        collect(setting.units());
    return result;
}

Setting settingAt(int index)
{
    return mysettings().child<Setting>(index);
}

Setting findSetting(const QString& id)
{
    return mysettings().childWith<Setting>("id", id);
}

}  // namespace lumivesta
