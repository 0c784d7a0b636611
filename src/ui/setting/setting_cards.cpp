#include "ui/setting/setting_cards.h"

#include "core/light_state.h"
#include "core/notices.h"
#include "core/pictures.h"
#include "media/music_following.h"
#include "ui/controls/theme.h"
#include "ui/main/main_window.h"
#include "ui/setting/dimmer_meter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace lumivesta {

SettingCards::SettingCards(const std::vector<Setting>& settings, QWidget* parent) : StripedList(parent)
{
    setColumns(QString("22,%1,6,0,0,*,0,54").arg(meter::Width));
    setRowHeight(64);
    setHighlighted(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    paintCell = [this](QPainter& painter, QSize, int row, int column) { paintCard(painter, row, column); };
    pressCell = [this](int row, int column, QPoint position) { return pressCard(row, column, position); };
    for (const Setting setting : settings) {
        QTreeWidgetItem* row = addRow();
        row->setText(IdColumn, setting.id());
        row->setText(NameColumn, setting.name());
        row->setData(0, Qt::AccessibleTextRole, setting.name());
    }

    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &SettingCards::followPointer);
    connect(this, &StripedList::selectedRowChanged, this, [](int row) {
        mainWindow()->remove1 = row >= 0;
        RefreshBot();
    });
    // Whoever applies a setting may have moved the dimmer.
    connect(notices(), &Notices::footerChanged, viewport(), qOverload<>(&QWidget::update));
}

void SettingCards::paintCard(QPainter& painter, int row, int column) const
{
    if (column == EditColumn) {
        painter.drawImage(QPoint(2, 18), pictures::equalizer_24x24());
    } else if (column == MeterColumn) {
        meter::paint(painter, row == selectedRow() ? std::optional(outputDimmer()) : std::nullopt);
        drawFittedText(painter, {5, 24}, meter::Width, cell(row, NameColumn), 16, Qt::black);
    }
}

bool SettingCards::pressCard(int row, int column, QPoint position)
{
    if (column == MeterColumn && position.y() > meter::Top) {
        pressMeter(row, position.x());
        return true;
    }
    Masterdimmer = 1;
    if (column == EditColumn) {
        emit editRequested(row);
        return true;
    }
    emit applyRequested(row);
    return false;
}

void SettingCards::pressMeter(int row, int x)
{
    const bool chosenAnew = row != selectedRow();
    selectRow(row);
    m_pointerX = x;
    dim(meter::dimmerAtPress(x), chosenAnew);
    Timer1.start();
}

void SettingCards::followPointer()
{
    // A message box that comes up takes the release for itself.
    if (QGuiApplication::mouseButtons().testFlag(Qt::LeftButton) && selectedRow() >= 0)
        dim(meter::dimmerAtDrag(m_pointerX), false);
    else
        Timer1.stop();
}

void SettingCards::dim(double dimmer, bool chosenAnew)
{
    Masterdimmer = dimmer;
    // Applying would restart the song, and the music timer reads the dimmer by itself.
    if (chosenAnew || !MyMusicTimer->isActive())
        emit applyRequested(selectedRow());
    viewport()->update();
}

void SettingCards::mouseMoveEvent(QMouseEvent* event)
{
    m_pointerX = event->pos().x() - columnViewportPosition(MeterColumn);
    StripedList::mouseMoveEvent(event);
}

void SettingCards::mouseReleaseEvent(QMouseEvent* event)
{
    Timer1.stop();
    StripedList::mouseReleaseEvent(event);
}

}  // namespace lumivesta
