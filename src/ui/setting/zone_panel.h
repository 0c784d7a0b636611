#pragma once

#include "core/xml.h"
#include "ui/controls/panel.h"

namespace lumivesta {

class SettingCards;

/// The light settings of one zone, under the zone's name, which a click renames.
class LumivestaLightZoneListControler : public Panel {
    Q_OBJECT

public:
    explicit LumivestaLightZoneListControler(Element zone);

    const QString& zoneId() const { return m_zoneId; }

    /// The setting itself stays.
    void removeSelectedMember();

private:
    QString m_zoneId;
    SettingCards* LumivestaLightZoneListBox;
};

inline namespace LumivestaLightModule {
inline PanelPointer<LumivestaLightZoneListControler> MyLumivestaLightZoneListControler;
}

/// Shows the zone at `LumivestaZoneIndex`.
void ShowLumivestaLightZoneList();

}  // namespace lumivesta
