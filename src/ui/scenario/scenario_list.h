#pragma once

#include "ui/controls/panel.h"

namespace lumivesta {

class StripedList;

/// A row for each scenario: a click starts or stops it, and one on its edit icon opens the editor.
class LumivestaLightScenariosListControler : public Panel {
    Q_OBJECT

public:
    LumivestaLightScenariosListControler();

    /// Does nothing while no row is selected.
    void removeSelectedScenario();

protected:
    void closing() override;

private:
    void paintCell(QPainter& painter, QSize cell, int row, int column) const;
    bool pressCell(int row, int column);

    StripedList* LumivestaLightScenariosListBox;
};

inline namespace LumivestaLightModule {
inline PanelPointer<LumivestaLightScenariosListControler> MyLumivestaLightScenariosListControler;
}

void ShowLumivestaLightScenarios();

}  // namespace lumivesta
