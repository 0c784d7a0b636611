#include "ui/scenario/scenario_editor.h"

#include "core/lights_document.h"
#include "core/ui_texts.h"
#include "ui/controls/bevel_button.h"
#include "ui/controls/channel_controls.h"
#include "ui/controls/message_boxes.h"
#include "ui/controls/striped_list.h"
#include "ui/controls/target_popup.h"
#include "ui/controls/user_action.h"
#include "ui/main/main_window.h"
#include "ui/scenario/scenario_list.h"
#include "ui/scenario/step_field.h"

namespace lumivesta {

namespace {

using enum Anchor;

constexpr int StepColumn = 2;

/// One code serves all the controls, since no handler asks which of them was changed.
constexpr int EditCode = 1;

void placeCentredLabel(QWidget* panel, const char* name, const QString& text, int top)
{
    auto* label = makeControl<MyStaticText>(panel, name, {}, text);
    label->setAlignment(Qt::AlignCenter);
    place(label, {20, top, 182, 20});
}

void fillPeriods(QComboBox* popup)
{
    popup->addItem("1/100 " + t_seconds(), 10);
    popup->addItem("1/10 " + t_seconds(), 100);
    popup->addItem(t_seconds(), 1000);
    popup->addItem(t_minutes(), 60000);
    popup->setCurrentIndex(popup->findData(1000));
}

void fillLoops(QComboBox* popup)
{
    const auto add = [popup](int loops) { popup->addItem(QString("Loop scenario %1 times").arg(loops), loops); };
    popup->addItem("Do not loop scenario", 0);
    for (int loops = 1; loops <= 20; ++loops)
        add(loops);
    for (const int loops : {50, 100, 1000, 3600})
        add(loops);
}

/// A value that the popup does not offer leaves it as it is.
void selectValue(QComboBox* popup, int value)
{
    if (const int row = popup->findData(value); row >= 0)
        popup->setCurrentIndex(row);
}

QStringList cellsOf(ScenarioEvent event)
{
    const Setting setting = findSetting(event.settingId());
    return {QString(), setting ? setting.name() : "!Setting does not exists!", event.attribute("offset"),
            formatNumber(event.dimmer(), u"#.0%")};
}

}  // namespace

LumivestaLightScenarioControler::LumivestaLightScenarioControler(QString id)
    : Panel({597, 322}), ScenarioID(std::move(id))
{
    makeList();
    makeSettingPopup();
    makeScenarioControls();
    makeStepControls();
    if (ScenarioID.isEmpty())
        OffsetField->setText("0");
    else
        load();
}

void LumivestaLightScenarioControler::makeList()
{
    auto* BevelButton1 = makeControl<BevelButton>(this, "BevelButton1", t_AddEvent(), t_AddEvent());
    auto* RemoveScheduleBtn = makeControl<BevelButton>(this, "RemoveScheduleBtn", t_Remove(), t_Remove());
    ScenariosListBox = makeControl<StripedList>(this, "ScenariosListBox", "Events");
    Label7 = makeControl<MyStaticText>(this, "Label7", {}, t_ScenarioDurIs() + "0 " + t_seconds());
    place(BevelButton1, {388, 165, 189, 22}, Top | Right);
    place(RemoveScheduleBtn, {388, 291, 189, 22}, Right | Bottom);
    place(ScenariosListBox, {0, 199, 597, 83}, All);
    place(Label7, {20, 291, 356, 20}, Left | Right | Bottom);

    ScenariosListBox->setColumns("30,*,120,86", {" ", t_LightSetting(), t_ActivationTime(), t_dimmer()});
    ScenariosListBox->makeColumnsResizable();
    ScenariosListBox->pressCell = [this](int row, int column, QPoint) {
        if (column == StepColumn)
            openStepCell(row);
        return column == StepColumn;
    };
    RemoveScheduleBtn->setEnabled(false);

    connect(BevelButton1, &QAbstractButton::clicked, lifetime(), [this] { addEvent(); });
    connect(RemoveScheduleBtn, &QAbstractButton::clicked, lifetime(), [this] { removeEvent(); });
    connect(ScenariosListBox, &StripedList::selectedRowChanged, lifetime(),
            [RemoveScheduleBtn](int row) { RemoveScheduleBtn->setEnabled(row >= 0); });
}

void LumivestaLightScenarioControler::makeSettingPopup()
{
    SettingPopup = makeControl<TargetPopup>(this, "SettingPopup", t_ActivateLightSetting());
    placeCentredLabel(this, "Label1", t_ActivateLightSetting(), 102);
    place(SettingPopup, {214, 101, 363, 20}, Left | Top | Right);
    SettingPopup->addSettings();
}

void LumivestaLightScenarioControler::makeScenarioControls()
{
    PeriodMenu = makeControl<QComboBox>(this, "PeriodMenu", t_LightScenarioTS());
    ScenarioNameField = makeControl<MyEditField>(this, "ScenarioNameField", t_ScenarioName());
    LoopMenu = makeControl<QComboBox>(this, "LoopMenu", "Repetition");
    auto* Separator2 = makeControl<QFrame>(this, "Separator2", {});
    place(makeControl<MyStaticText>(this, "Label2", {}, t_ScenarioName()), {20, 14, 182, 20});
    place(makeControl<MyStaticText>(this, "Label6", {}, t_LightScenarioTS()), {20, 46, 182, 20});
    place(ScenarioNameField, {214, 13, 363, 22}, Left | Top | Right);
    place(PeriodMenu, {214, 45, 171, 20});
    place(LoopMenu, {397, 45, 180, 20}, Left | Top | Right);
    place(Separator2, {0, 85, 597, 4}, Left | Top | Right);

    Separator2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    fillPeriods(PeriodMenu);
    fillLoops(LoopMenu);
    const auto store = [this](const char* attribute, const QVariant& value) {
        change([&](Scenario edited) { edited.set(attribute, value.toString()); });
    };
    onUserChange(ScenarioNameField, EditCode, [store](const QString& name) { store("name", name); });
    onUserChange(PeriodMenu, EditCode, [this, store](int) { store("period", PeriodMenu->currentData()); });
    onUserChange(LoopMenu, EditCode, [this, store](int) { store("loops", LoopMenu->currentData()); });
}

void LumivestaLightScenarioControler::makeStepControls()
{
    OffsetField = makeControl<StepField>(this, "OffsetField", t_ActivationTime());
    Slider1 = makeControl<MyChannelSlider>(this, "Slider1", t_dimmer());
    auto* timetxt = makeControl<MyStaticText>(this, "timetxt", {}, PeriodMenu->currentText());
    auto* Label9 = makeControl<MyStaticText>(this, "Label9", {});
    placeCentredLabel(this, "Label8", "Dimmer", 133);
    placeCentredLabel(this, "Label3", t_After(), 165);
    place(Slider1, {214, 133, 302, 23}, Left | Top | Right);
    place(Label9, {528, 133, 49, 20}, Top | Right);
    place(OffsetField, {214, 164, 28, 22}, Left | Top | Right);
    place(timetxt, {254, 165, 122, 20}, Top | Right);

    connect(PeriodMenu, &QComboBox::currentTextChanged, timetxt, &MyStaticText::setText);
    connect(Slider1, &QSlider::valueChanged, Label9,
            [Label9](int level) { Label9->setText(formatNumber(static_cast<double>(level) / FullLevel, u"0.0%")); });
    Slider1->setValue(FullLevel);
    OffsetField->setToolTip(t_sametimewarn());
}

void LumivestaLightScenarioControler::load()
{
    const Scenario loaded = scenario();
    if (!loaded)
        return showMessageFor(this, "Scenario was not found in XML");
    ScenarioNameField->setText(loaded.name());
    selectValue(PeriodMenu, static_cast<int>(loaded.period().count()));
    selectValue(LoopMenu, loaded.loops());
    loaded.updateDur();
    ListScenarioEvents();
    showDuration();
}

Scenario LumivestaLightScenarioControler::scenario() const
{
    return ScenarioID.isEmpty() ? Scenario() : findScenario(ScenarioID);
}

void LumivestaLightScenarioControler::ListScenarioEvents()
{
    closeStepCell();
    ScenariosListBox->selectRow(-1);
    ScenariosListBox->clear();
    for (const ScenarioEvent event : scenario().events())
        ScenariosListBox->addRow(cellsOf(event));
}

void LumivestaLightScenarioControler::showDuration()
{
    Label7->setText(t_ScenarioDurIs() + FormatDuration(scenario().duration()));
}

/// Does nothing while there is no scenario.
void LumivestaLightScenarioControler::change(const std::function<void(Scenario)>& edit)
{
    if (const Scenario edited = scenario()) {
        edit(edited);
        showDuration();
        SaveLumivestaLightXML();
    }
}

void LumivestaLightScenarioControler::addEvent()
{
    if (SettingPopup->currentIndex() < 0)
        return;
    if (ScenarioID.isEmpty())
        ScenarioID =
            addScenario(ScenarioNameField->text(), PeriodMenu->currentData().toInt(), LoopMenu->currentData().toInt())
                .id();
    const int step = OffsetField->step();
    change([&](Scenario edited) { edited.addEvent(step, SettingPopup->selectedId(), Slider1->value()); });
    ListScenarioEvents();
    OffsetField->setText(QString::number(toInteger(step + 1.0)));
}

void LumivestaLightScenarioControler::removeEvent()
{
    const int row = ScenariosListBox->selectedRow();
    if (row < 0)
        return;
    change([row](Scenario edited) { edited.removeEvent(row); });
    ListScenarioEvents();
}

void LumivestaLightScenarioControler::openStepCell(int row)
{
    closeStepCell();
    m_openRow = row;
    auto* field = makeControl<StepField>(ScenariosListBox->viewport(), "StepCell", t_ActivationTime());
    field->setText(ScenariosListBox->cell(row, StepColumn));
    ScenariosListBox->selectRow(row);
    ScenariosListBox->setItemWidget(ScenariosListBox->topLevelItem(row), StepColumn, field);
    field->setFocus();
    field->selectAll();

    onUserChange(field, EditCode, [this, field, row](const QString& text) {
        ScenariosListBox->setCell(row, StepColumn, text);
        change([&](Scenario edited) { edited.moveEvent(row, field->step()); });
    });
    connect(field, &MyEditField::focusLost, lifetime(), [this] { closeStepCell(); });
}

void LumivestaLightScenarioControler::closeStepCell()
{
    QTreeWidgetItem* row = ScenariosListBox->topLevelItem(std::exchange(m_openRow, -1));
    if (QWidget* field = ScenariosListBox->itemWidget(row, StepColumn)) {
        // It is only deleted later; hidden with the focus, it would hand that to a popup.
        field->clearFocus();
        field->hide();
        ScenariosListBox->removeItemWidget(row, StepColumn);
    }
}

void ShowLumivestaLightScenario(const QString& id)
{
    MyLumivestaLightScenariosListControler.close();
    MyLumivestaLightScenarioControl = new LumivestaLightScenarioControler(id);
    mainWindow()->showPanel(MyLumivestaLightScenarioControl.get());
}

}  // namespace lumivesta
