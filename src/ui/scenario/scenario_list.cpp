#include "ui/scenario/scenario_list.h"

#include "core/lights_document.h"
#include "core/notices.h"
#include "core/pictures.h"
#include "core/ui_texts.h"
#include "scenario/scenario_player.h"
#include "ui/controls/striped_list.h"
#include "ui/controls/theme.h"
#include "ui/main/main_window.h"
#include "ui/scenario/scenario_editor.h"

#include <QPainter>

namespace lumivesta {

namespace {

enum Column { PlayColumn, NameColumn, EditColumn };

QString durationLine(Scenario scenario)
{
    return t_ScenarioDurIs() + FormatDuration(scenario.duration()) + " (hh:mm:ss.1/100) looping " +
           scenario.attribute("loops") + " times.";
}

}  // namespace

LumivestaLightScenariosListControler::LumivestaLightScenariosListControler()
    : Panel({610, 420}), LumivestaLightScenariosListBox(
                             makeControl<StripedList>(this, "LumivestaLightScenariosListBox", t_LightScenarios()))
{
    StripedList* list = LumivestaLightScenariosListBox;
    place(list, rect(), Anchor::All);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setColumns("50,*,54");
    list->setRowHeight(64);
    list->setHighlighted(false);
    list->paintCell = std::bind_front(&LumivestaLightScenariosListControler::paintCell, this);
    list->pressCell = [this](int row, int column, QPoint) { return pressCell(row, column); };
    for (const Scenario scenario : myscenarios().children<Scenario>())
        list->addRow()->setData(NameColumn, Qt::AccessibleTextRole,
                                QString(scenario.name() + '\n' + durationLine(scenario)));

    connect(list, &StripedList::selectedRowChanged, lifetime(), [](int row) {
        mainWindow()->remove1 = row >= 0;
        RefreshBot();
    });

    // Scenarios end by themselves, and are started by schedules, the web remote and the alarm.
    auto* Timer1 = new QTimer(lifetime());
    Timer1->callOnTimeout([list] { list->viewport()->update(0, 0, list->columnWidth(PlayColumn), list->height()); });
    Timer1->start(std::chrono::seconds(1));
}

void LumivestaLightScenariosListControler::removeSelectedScenario()
{
    const int row = LumivestaLightScenariosListBox->selectedRow();
    if (row < 0)
        return;
    LumivestaLightScenariosListBox->removeRow(row);
    DeleteLumivestaLightScenario(row);
}

void LumivestaLightScenariosListControler::closing()
{
    mainWindow()->add1 = mainWindow()->remove1 = false;
    RefreshBot();
}

void LumivestaLightScenariosListControler::paintCell(QPainter& painter, QSize cell, int row, int column) const
{
    const auto scenario = myscenarios().child<Scenario>(row);
    if (column == PlayColumn) {
        const bool playing = MyScenarioTimers->of(scenario).isPlaying();
        painter.drawImage(10, 16, playing ? pictures::pause_32x32() : pictures::play_32x32());
    } else if (column == EditColumn) {
        painter.drawImage(2, 18, pictures::equalizer_24x24());
    } else {
        const QColor colour = row == LumivestaLightScenariosListBox->selectedRow() ? colours::Red : Qt::black;
        drawFittedText(painter, {5, 26}, cell.width(), scenario.name(), 16, colour);
        drawFittedText(painter, {5, 46}, cell.width(), durationLine(scenario), 12, colour);
    }
}

/// Says whether the list has closed.
bool LumivestaLightScenariosListControler::pressCell(int row, int column)
{
    const auto scenario = myscenarios().child<Scenario>(row);
    if (column == EditColumn)
        ShowLumivestaLightScenario(scenario.id());
    else if (ScenarioTimer& timer = MyScenarioTimers->of(scenario); timer.isPlaying())
        timer.stop();
    else
        StartLumivestaLightScenario(scenario.id());
    LumivestaLightScenariosListBox->viewport()->update();
    return isClosed();
}

void ShowLumivestaLightScenarios()
{
    MyLumivestaLightScenariosListControler.close();
    MyLumivestaLightScenariosListControler = new LumivestaLightScenariosListControler;
    mainWindow()->showPanel(MyLumivestaLightScenariosListControler.get());
}

}  // namespace lumivesta
