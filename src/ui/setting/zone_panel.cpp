#include "ui/setting/zone_panel.h"

#include "core/lights_document.h"
#include "core/ui_texts.h"
#include "settings/apply.h"
#include "settings/zones.h"
#include "ui/controls/text_controls.h"
#include "ui/main/main_window.h"
#include "ui/main/navigation_state.h"
#include "ui/setting/setting_cards.h"
#include "ui/setting/setting_page.h"

namespace lumivesta {

LumivestaLightZoneListControler::LumivestaLightZoneListControler(Element zone)
    : Panel({566, 198}), m_zoneId(zone.attribute("id"))
{
    auto* ZoneNameTxt = makeControl<MyStaticText>(this, "ZoneNameTxt", "Zone name", zone.attribute("name"));
    auto* ZoneNameFld = makeControl<RenameField>(
        this, "ZoneNameFld", "Zone name", ZoneNameTxt,
        [] { return myzones().child(LumivestaZoneIndex).attribute("name"); }, QString());
    SettingCards* cards = LumivestaLightZoneListBox =
        makeControl<SettingCards>(this, "LumivestaLightZoneListBox", t_LightSettings(), settingsInZone(m_zoneId));

    using enum Anchor;
    place(ZoneNameTxt, {0, 1, 566, 20}, Left | Top | Right);
    place(ZoneNameFld, {20, 1, 526, 22}, Left | Top | Right);
    place(cards, {0, 24, 566, 174}, All);
    ZoneNameTxt->setAlignment(Qt::AlignCenter);
    ZoneNameFld->setAlignment(Qt::AlignCenter);

    connect(ZoneNameFld, &RenameField::renamed, lifetime(),
            [](const QString& name) { renameZone(LumivestaZoneIndex, name); });
    connect(cards, &SettingCards::applyRequested, lifetime(),
            [cards](int row) { SetLumivestaLightSetting(cards->idOf(row)); });
    connect(cards, &SettingCards::editRequested, lifetime(),
            [cards](int row) { ShowLumivestaLightSetting(cards->idOf(row)); });
}

void LumivestaLightZoneListControler::removeSelectedMember()
{
    const int row = LumivestaLightZoneListBox->selectedRow();
    removeFromZone(findSetting(LumivestaLightZoneListBox->idOf(row)), m_zoneId);
    LumivestaLightZoneListBox->removeRow(row);
}

void ShowLumivestaLightZoneList()
{
    MyLumivestaLightZoneListControler.close();
    MyLumivestaLightZoneListControler = new LumivestaLightZoneListControler(myzones().child(LumivestaZoneIndex));
    mainWindow()->showPanel(MyLumivestaLightZoneListControler.get());
}

}  // namespace lumivesta
