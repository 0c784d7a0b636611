#pragma once

#include "ui/controls/panel.h"

namespace lumivesta {

class SettingCards;

/// Every light setting, in the document's order. Cards are dragged to reorder them, or onto a zone.
class LumivestaLightSettingListControler : public Panel {
    Q_OBJECT

public:
    LumivestaLightSettingListControler();

    void deleteSelectedSetting();

private:
    SettingCards* LumivestaLightSettingsListBox;
};

inline namespace LumivestaLightModule {
inline PanelPointer<LumivestaLightSettingListControler> MyLumivestaLightSettingListControler;
}

void ShowLumivestaLightSettingList();

}  // namespace lumivesta
