#pragma once

#include "ui/controls/panel.h"
#include "units/unit_edits.h"

namespace lumivesta {

class BtnContainerControl;
class DefaultPage;
class TabPanel;
class UnitNameRow;

/// Edits one LED unit. What the unit keeps in its own memory is stored there when the user leaves a tab or the editor.
class LumivestaLightUnitControl : public Panel {
    Q_OBJECT

public:
    static constexpr QSize DesignSize{620, 554};

    explicit LumivestaLightUnitControl(Unit unit);

protected:
    void closing() override;

private:
    void addPresetPages();
    void TabPanel1_Change(int tab);

    const UnitReference ID;
    UnitNameRow* const m_nameRow;
    TabPanel* const TabPanel1;
    DefaultPage* m_defaults = nullptr;
    std::vector<BtnContainerControl*> m_presets;
};

/// Opens the editor of the LED unit or Hue bridge at that position of the registry.
void ShowLumivestaLightUnit(int index);

}  // namespace lumivesta
