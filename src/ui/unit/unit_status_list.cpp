#include "ui/unit/unit_status_list.h"

#include "core/light_state.h"
#include "core/lights_document.h"
#include "core/ui_texts.h"
#include "platform/clock.h"
#include "ui/controls/striped_list.h"
#include "ui/controls/theme.h"
#include "ui/main/main_window.h"
#include "units/unit_requests.h"
#include "units/unit_socket.h"

namespace lumivesta {

namespace {

QString secondsText(std::chrono::duration<double> time)
{
    return formatNumber(time.count(), u"#.###");
}

}  // namespace

LumivestaUnitListControler::LumivestaUnitListControler()
    : Panel({620, 212}), LumivestaUnitListBox(makeControl<StripedList>(this, "LumivestaUnitListBox", t_DriveUnits()))
{
    place(LumivestaUnitListBox, rect(), Anchor::All);
    LumivestaUnitListBox->setFrameShape(QFrame::NoFrame);
    LumivestaUnitListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LumivestaUnitListBox->setRowHeight(64);
    LumivestaUnitListBox->setHighlighted(false);
    LumivestaUnitListBox->paintCell = [this](QPainter& painter, QSize cell, int row, int) {
        const QColor colour = row == LumivestaUnitListBox->selectedRow() ? colours::Red : Qt::black;
        drawFittedText(painter, {14, 28}, cell.width(), firstLine(row), 16, colour);
        drawFittedText(painter, {14, 48}, cell.width(), secondLine(row), 11, colour);
    };

    MyUDPSock1->setStatusList(lifetime());
    connect(MyUDPSock1, &UDPSock1::listInfoArrived, lifetime(),
            [this](Unit unit, const QString& text) { showInfo(unit, text); });
    connect(MyUDPSock1, &UDPSock1::listLevelsArrived, lifetime(),
            [this](Unit unit, UnitLoad load) { showLevels(unit, load); });

    m_rows.push_back({.details = "Polling all units...", .asked = Clock::monotonic()});
    LumivestaUnitListBox->addRow();
    for (const Unit unit : unitRegistry().children<Unit>()) {
        addRow(unit);
        if (!unit.isHueBridge())
            GetLumivestaUnitStatus(unit);
    }
}

QString LumivestaUnitListControler::firstLine(int row) const
{
    return m_rows.at(row).unit + m_rows.at(row).load;
}

QString LumivestaUnitListControler::secondLine(int row) const
{
    const Row& shown = m_rows.at(row);
    if (row > 0)
        return shown.details + " (" + secondsText(shown.answered - shown.asked) + " s)";
    // A poll is two round trips.
    return shown.load.isEmpty() ? shown.details
                                : t_ResponceTime() + secondsText((shown.answered - shown.asked) / 2) + " sec";
}

void LumivestaUnitListControler::addRow(Unit unit)
{
    if (unit.isHueBridge())
        m_rows.push_back(
            {.unit = "Philips hue bridge (" + unit.ip() + ")", .details = "Not monitored in this version."});
    else
        m_rows.push_back({.details = "Polling " + unit.ip() + "..."});
    m_rows.back().asked = m_rows.back().answered = m_rows.front().asked;
    LumivestaUnitListBox->addRow();
}

/// None for a unit that was added after the list opened.
LumivestaUnitListControler::Row* LumivestaUnitListControler::rowOf(Unit unit)
{
    const int row = unit.index() + 1;
    return row < std::ssize(m_rows) ? &m_rows[row] : nullptr;
}

void LumivestaUnitListControler::showInfo(Unit unit, const QString& text)
{
    Row* row = rowOf(unit);
    if (!row)
        return;
    row->unit = unit.name() + " (" + unit.ip() + ") ";
    row->details = text;
    row->asked = row->answered = Clock::monotonic();
    LumivestaUnitListBox->viewport()->update();
}

void LumivestaUnitListControler::showLevels(Unit unit, UnitLoad load)
{
    Row* row = rowOf(unit);
    if (!row)
        return;
    row->watts = load.watts;
    row->load = "@ " + formatNumber(load.average, u"#.0%") + ", " + formatNumber(load.watts, u"#.0") + "W";
    row->answered = Clock::monotonic();

    double total = 0;
    for (const Row& each : m_rows)
        total += each.watts;
    m_rows.front().load = t_TotalEnergyConsumption() + ": " + formatNumber(total, u"#.0") + "W";
    m_rows.front().answered = row->answered;
    LumivestaUnitListBox->viewport()->update();
}

void ShowLumivestaUnitList()
{
    UDPSock1Mode = UnitSocketMode::Idle;
    MyLumivestaUnitListControler.close();
    MyLumivestaUnitListControler = new LumivestaUnitListControler;
    mainWindow()->showPanel(MyLumivestaUnitListControler.get());
}

}  // namespace lumivesta
