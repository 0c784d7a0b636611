#pragma once

#include "core/records.h"
#include "ui/controls/striped_list.h"

#include <QTimer>

namespace lumivesta {

/// Light settings as cards, each with its name, the master dimmer's meter and an edit icon.
/// The footer offers its second remove tool while a card is selected.
class SettingCards : public StripedList {
    Q_OBJECT

public:
    enum Column { MeterColumn = 1, IdColumn = 3, NameColumn = 4, EditColumn = 7 };

    SettingCards(const std::vector<Setting>& settings, QWidget* parent);

    QString idOf(int row) const { return cell(row, IdColumn); }

signals:
    /// `Masterdimmer` has been set already.
    void applyRequested(int row);
    void editRequested(int row);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintCard(QPainter& painter, int row, int column) const;
    bool pressCard(int row, int column, QPoint position);
    void pressMeter(int row, int x);
    void followPointer();
    void dim(double dimmer, bool chosenAnew);

    QTimer Timer1;       // runs while the meter is held
    int m_pointerX = 0;  // from the meter's left edge
};

}  // namespace lumivesta
