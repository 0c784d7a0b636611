#include "ui/setting/setting_list.h"

#include "core/lights_document.h"
#include "core/ui_texts.h"
#include "media/music_following.h"
#include "settings/apply.h"
#include "settings/effect_timer.h"
#include "settings/setting_records.h"
#include "ui/main/main_window.h"
#include "ui/main/navigation_state.h"
#include "ui/setting/setting_cards.h"
#include "ui/setting/setting_page.h"

namespace lumivesta {

LumivestaLightSettingListControler::LumivestaLightSettingListControler()
    : Panel({428, 170}),
      LumivestaLightSettingsListBox(makeControl<SettingCards>(this, "LumivestaLightSettingsListBox", t_LightSettings(),
                                                              mysettings().children<Setting>()))
{
    SettingCards* cards = LumivestaLightSettingsListBox;
    place(cards, rect(), Anchor::All);
    cards->setReorderable(true);
    cards->dragText = [cards](int row) { return cards->idOf(row); };

    connect(cards, &SettingCards::applyRequested, lifetime(), [](int row) { SetLumivestaLightSetting(row); });
    connect(cards, &SettingCards::editRequested, lifetime(), [](int row) { ShowLumivestaLightSetting(row); });
    connect(cards, &StripedList::selectedRowChanged, lifetime(), [](int row) { LumivestaLightSettingIndex = row; });
    connect(cards, &StripedList::rowMoved, lifetime(), moveLightSetting);
}

void LumivestaLightSettingListControler::deleteSelectedSetting()
{
    MyMusicTimer->stop();
    MyEffectTimer->stop();
    const int row = LumivestaLightSettingsListBox->selectedRow();
    LumivestaLightSettingsListBox->removeRow(row);
    DeleteLumivestaLightSetting(row);
}

void ShowLumivestaLightSettingList()
{
    MyLumivestaLightSettingListControler.close();
    MyLumivestaLightSettingListControler = new LumivestaLightSettingListControler;
    mainWindow()->showPanel(MyLumivestaLightSettingListControler.get());
}

}  // namespace lumivesta
