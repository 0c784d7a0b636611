#include "ui/schedule/schedule_editor.h"

#include "core/lights_document.h"
#include "core/pictures.h"
#include "core/prefs.h"
#include "core/ui_texts.h"
#include "platform/clock.h"
#include "schedule/schedule_records.h"
#include "ui/controls/bevel_button.h"
#include "ui/controls/channel_controls.h"
#include "ui/controls/message_boxes.h"
#include "ui/controls/striped_list.h"
#include "ui/controls/target_popup.h"
#include "ui/controls/text_controls.h"
#include "ui/main/main_window.h"
#include "ui/prefs/prefs_window.h"

#include <QApplication>
#include <QMessageBox>

namespace lumivesta {

namespace {

using enum Anchor;

/// Rows can be dragged into another order than the document's, so each carries its schedule's position.
constexpr int PositionRole = Qt::UserRole;

QString offsetText(const QString& minutes)
{
    const double value = leadingNumber(minutes);
    return (value > 0 ? "+" : value == 0 ? "+/-" : "") + minutes;
}

QStringList cellsOf(Schedule schedule)
{
    QStringList cells = {QString(), schedule.name(), GetDay(schedule.integer("type"))};
    if (schedule.timeBase() == TimeBase::Clock)
        cells << formatNumber(schedule.number("h"), u"00") << formatNumber(schedule.number("m"), u"00");
    else
        cells << (schedule.timeBase() == TimeBase::Sunrise ? t_Sunrise() : t_Sunset())
              << offsetText(schedule.attribute("offset"));
    return cells << (schedule.attribute("dim").isEmpty() ? "100%" : formatNumber(schedule.dimmer(), u"#.0%"));
}

void keepWithin(MyEditField* field, int highest)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field, highest](const QString& text) {
        const double value = leadingNumber(text);
        if (value >= 0 && value <= highest)
            return;
        QApplication::beep();
        field->setText(value < 0 ? "00" : QString::number(highest));
    });
}

}  // namespace

LumivestaLightScheduleControler::LumivestaLightScheduleControler() : Panel({505, 258})
{
    makeList();
    makeTargetAndDay();
    makeClockFields();
    makeDimmer();
    makeSunPopups();
    ListSchedules();
}

void LumivestaLightScheduleControler::makeList()
{
    auto* BevelButton1 = makeControl<BevelButton>(this, "BevelButton1", t_Add(), t_Add());
    auto* RemoveScheduleBtn = makeControl<BevelButton>(this, "RemoveScheduleBtn", t_Remove(), t_Remove());
    SchedulesListBox = makeControl<StripedList>(this, "SchedulesListBox", t_Schedules());
    place(BevelButton1, {358, 106, 127, 22}, Top | Right);
    place(RemoveScheduleBtn, {358, 227, 127, 22}, Right | Bottom);
    place(SchedulesListBox, {0, 143, 505, 75}, All);

    SchedulesListBox->setColumns("30,*,130,56,56,60",
                                 {" ", t_LightSetting(), t_Dayofweek(), t_Hour(), t_Minute(), "Dim"});
    SchedulesListBox->makeColumnsResizable();
    SchedulesListBox->setReorderable(true);
    RemoveScheduleBtn->setEnabled(false);

    connect(BevelButton1, &QPushButton::clicked, lifetime(), [this] { addSchedule(); });
    connect(RemoveScheduleBtn, &QPushButton::clicked, lifetime(), [this] { removeSchedule(); });
    connect(SchedulesListBox, &StripedList::selectedRowChanged, lifetime(),
            [RemoveScheduleBtn](int row) { RemoveScheduleBtn->setEnabled(row >= 0); });
}

void LumivestaLightScheduleControler::makeTargetAndDay()
{
    SettingPopup = makeControl<TargetPopup>(this, "SettingPopup", t_LightSettingScenario());
    Daypopup = makeControl<QComboBox>(this, "Daypopup", t_Activationday());
    place(makeControl<MyStaticText>(this, "Label1", {}, t_LightSettingScenario()), {20, 14, 182, 20});
    place(makeControl<MyStaticText>(this, "Label2", {}, t_Activationday()), {20, 46, 182, 20});
    place(SettingPopup, {214, 14, 271, 20}, Left | Top | Right);
    place(Daypopup, {214, 45, 271, 20}, Left | Top | Right);

    SettingPopup->addSettings();
    SettingPopup->addScenarios();
    for (const int type :
         {EveryDay, Weekdays, Weekends, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday})
        Daypopup->addItem(GetDay(type), type);
}

void LumivestaLightScheduleControler::makeClockFields()
{
    hourfld = makeControl<MyEditField>(this, "hourfld", t_Hour());
    sep = makeControl<MyStaticText>(this, "sep", {}, ":");
    minfld = makeControl<MyEditField>(this, "minfld", t_Minute());
    place(makeControl<MyStaticText>(this, "Label3", {}, t_ActivationTime()), {20, 77, 182, 20});
    place(hourfld, {378, 75, 35, 22}, Top | Right);
    place(sep, {415, 76, 14, 20}, Top | Right);
    place(minfld, {429, 75, 35, 22}, Top | Right);

    const QTime now = Clock::now().time();
    hourfld->setText(QString::number(now.hour()));
    sep->setAlignment(Qt::AlignCenter);
    minfld->setText(QString::number(now.minute()));
    keepWithin(hourfld, 23);
    keepWithin(minfld, 59);
}

void LumivestaLightScheduleControler::makeDimmer()
{
    auto* Label5 = makeControl<MyStaticText>(this, "Label5", {});
    Slider1 = makeControl<MyChannelSlider>(this, "Slider1", t_dimmer());
    place(Label5, {20, 108, 182, 20});
    place(Slider1, {214, 108, 132, 23}, Left | Top | Right);

    connect(Slider1, &QSlider::valueChanged, Label5, [Label5](int level) {
        Label5->setText(t_dimmer() + ' ' + formatNumber(static_cast<double>(level) / FullLevel, u"#.0%"));
    });
    Slider1->setValue(FullLevel);
}

void LumivestaLightScheduleControler::makeSunPopups()
{
    sunpopup = makeControl<QComboBox>(this, "sunpopup", t_ActivationTime());
    OffsetPopupMenu = makeControl<QComboBox>(this, "OffsetPopupMenu", "Offset");
    place(sunpopup, {214, 76, 132, 20}, Left | Top | Right);
    place(OffsetPopupMenu, {358, 76, 127, 20}, Top | Right);

    // In the order of TimeBase.
    sunpopup->addItems({t_WhenTheClockIs(), t_At() + t_Sunrise(), t_At() + t_Sunset()});
    for (const int minutes : {-120, -90, -60, -50, -40, -30, -20, -10, 0, 10, 20, 30, 40, 50, 60, 90, 120})
        OffsetPopupMenu->addItem(offsetText(QString::number(minutes)) + ' ' + t_minutes(), minutes);
    OffsetPopupMenu->setCurrentIndex(OffsetPopupMenu->findData(0));

    connect(sunpopup, &QComboBox::currentIndexChanged, lifetime(), [this] { showTimeBase(); });
    showTimeBase();
}

void LumivestaLightScheduleControler::ListSchedules()
{
    SchedulesListBox->selectRow(-1);
    SchedulesListBox->clear();
    const QIcon icon(QPixmap::fromImage(pictures::timer_16x16()));
    for (const Schedule schedule : myschedules().children<Schedule>()) {
        QTreeWidgetItem* row = SchedulesListBox->addRow(cellsOf(schedule));
        row->setIcon(0, icon);
        row->setData(0, PositionRole, schedule.index());
    }
}

void LumivestaLightScheduleControler::addSchedule()
{
    if (SettingPopup->currentIndex() < 0)
        return;
    AddLumivestaLightSchedule({.setting = SettingPopup->selectedId(),
                               .name = SettingPopup->currentText(),
                               .type = Daypopup->currentData().toInt(),
                               .h = hourfld->text(),
                               .m = minfld->text(),
                               .dim = static_cast<double>(Slider1->value()) / FullLevel,
                               .sun = static_cast<TimeBase>(sunpopup->currentIndex()),
                               .offset = OffsetPopupMenu->currentData().toInt()});
    ListSchedules();
    SchedulesListBox->selectRow(SchedulesListBox->rowCount() - 1);
}

void LumivestaLightScheduleControler::removeSchedule()
{
    const QTreeWidgetItem* row = SchedulesListBox->topLevelItem(SchedulesListBox->selectedRow());
    if (!row)
        return;
    myschedules().child(row->data(0, PositionRole).toInt()).remove();
    ListSchedules();
    SaveLumivestaLightXML();
}

void LumivestaLightScheduleControler::showTimeBase()
{
    const bool byClock = static_cast<TimeBase>(sunpopup->currentIndex()) == TimeBase::Clock;
    hourfld->setVisible(byClock);
    sep->setVisible(byClock);
    minfld->setVisible(byClock);
    OffsetPopupMenu->setVisible(!byClock);
    if (!byClock && (prefs::getprefsvalue("Longitude").isEmpty() || prefs::getprefsvalue("Latitude").isEmpty()))
        askForPosition();
}

void LumivestaLightScheduleControler::askForPosition()
{
    QMessageBox* box = makeMessageBox(t_SetLatLong(), this);
    connect(box, &QDialog::finished, lifetime(), [] { ShowPrefsWindow(PrefsTab::General); });
    box->open();
}

void ShowLumivestaLightSchedules()
{
    LumivestaLightScheduleControl = new LumivestaLightScheduleControler;
    mainWindow()->showPanel(LumivestaLightScheduleControl.get());
}

}  // namespace lumivesta
