#pragma once

#include "ui/controls/panel.h"
#include "units/unit_status.h"

#include <chrono>

namespace lumivesta {

class StripedList;

/// Polls every LED unit once, and shows each one's answer under a summary row.
class LumivestaUnitListControler : public Panel {
    Q_OBJECT

public:
    LumivestaUnitListControler();

    /// The two lines of a row. Row 0 is the summary, and the registry's entries follow in order.
    QString firstLine(int row) const;
    QString secondLine(int row) const;

private:
    struct Row {
        QString unit;
        QString load;
        QString details;
        double watts = 0;
        std::chrono::microseconds asked{};
        std::chrono::microseconds answered{};
    };

    void addRow(Unit unit);
    Row* rowOf(Unit unit);
    void showInfo(Unit unit, const QString& text);
    void showLevels(Unit unit, UnitLoad load);

    StripedList* LumivestaUnitListBox;
    std::vector<Row> m_rows;
};

inline namespace LumivestaLightModule {
inline PanelPointer<LumivestaUnitListControler> MyLumivestaUnitListControler;
}

void ShowLumivestaUnitList();

}  // namespace lumivesta
