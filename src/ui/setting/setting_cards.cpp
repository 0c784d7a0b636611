#include "ui/setting/setting_cards.h"

#include "core/light_state.h"
#include "core/lights_document.h"
#include "core/notices.h"
#include "core/pictures.h"
#include "hue/lamp_senders.h"
#include "media/music_following.h"
#include "media/screen_following.h"
#include "ui/controls/theme.h"
#include "ui/main/main_window.h"
#include "ui/setting/dimmer_meter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace lumivesta {

using namespace std::chrono_literals;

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
    m_lateLamps.setSingleShot(true);
    connect(&m_lateLamps, &QTimer::timeout, this, &SettingCards::sendLateLamps);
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
    apply(row);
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
        apply(selectedRow());
    viewport()->update();
}

void SettingCards::apply(int row)
{
    const Setting setting = findSetting(idOf(row));
    if (setting.id() != m_lateSetting)
        m_lateBridges.clear();
    m_lateSetting = setting.id();
    // The screen, not the setting, decides what a setting that follows it shows.
    const bool sendsLamps = setting.effect() != FollowScreenEffect;
    // Known before the apply, since a bridge that takes it rests afterwards too.
    for (const Unit unit : setting.units()) {
        if (sendsLamps && unit.isHueBridge() && remainingRest(unit) > 0ms)
            m_lateBridges.insert(unit.mac().toLower());
        else
            m_lateBridges.remove(unit.mac().toLower());
    }
    emit applyRequested(row);
    sendLateLamps();
}

void SettingCards::sendLateLamps()
{
    const Setting setting = findSetting(m_lateSetting);
    // Whatever was applied since has the say.
    if (!setting || setting.index() != LastLumivestaLightSettingIndex)
        return m_lateBridges.clear();
    std::chrono::milliseconds longestRest{0};
    for (const Unit unit : setting.units()) {
        if (!unit.isHueBridge() || !m_lateBridges.contains(unit.mac().toLower()))
            continue;
        if (const std::chrono::milliseconds rest = remainingRest(unit); rest > 0ms) {
            longestRest = std::max(longestRest, rest);
        } else {
            m_lateBridges.remove(unit.mac().toLower());
            SetPhilipsHueLights(unit);
        }
    }
    if (longestRest > 0ms)
        m_lateLamps.start(longestRest);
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
