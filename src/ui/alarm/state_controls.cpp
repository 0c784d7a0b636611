#include "ui/alarm/state_controls.h"

#include "alarm/alarm_records.h"
#include "core/ui_texts.h"
#include "ui/controls/anchors.h"
#include "ui/controls/target_popup.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"
#include "ui/controls/user_action.h"

#include <span>

namespace lumivesta {

namespace {

using enum Anchor;

struct Choice {
    const char* text;
    int value;
};

constexpr Choice RecordingChoices[] = {
    {"Do not record any video", 0},           {"1 minute from active cameras", 60},
    {"5 minutes from active cameras", 300},   {"10 minutes from active cameras", 600},
    {"15 minutes from active cameras", 900},  {"20 minutes from active cameras", 1200},
    {"30 minutes from active cameras", 1800},
};

constexpr Choice MailChoices[] = {
    {"Off (do not send emails)", NoAlert},
    {"  Alarm emails only", NoticeAlert},
    {"  Camera images only", ImagesAlert},
    {"On (send all emails)", FullAlert},
};

/// A heading, with a popup for each state below it.
struct Column {
    const char* labelName;
    QString heading;
    int firstPopupNumber;
    int left;
    int width;
    Anchors anchors;

    QByteArray popupName(ArmState state) const
    {
        return "PopupMenu" + QByteArray::number(firstPopupNumber + int(state));
    }
    QString popupTitle(ArmState state) const { return alarmStateText(state) + ": " + heading; }
    void put(QWidget* control, int top) const { place(control, {left, top, width, 20}, anchors); }
};

int rowTop(ArmState state)
{
    return 203 + 32 * int(state);
}

void makeHeading(QWidget* panel, const Column& column)
{
    column.put(makeSmallLabel(panel, column.labelName, column.heading), 179);
}

void makeLightColumn(QWidget* panel, const Column& column)
{
    makeHeading(panel, column);
    for (const ArmState state : ArmStates) {
        TargetPopup* popup = makeLightPopup(panel, column.popupName(state), column.popupTitle(state));
        column.put(popup, rowTop(state));
        popup->setCurrentIndex(popup->rowOf(stateActions(state).setting()));
        onUserChange(popup, AlarmPopupCode, [=](int) { stateActions(state).setSetting(popup->selectedId()); });
    }
}

void makeNumberColumn(QWidget* panel, const Column& column, std::span<const Choice> choices,
                      int (StateActions::*read)() const, void (StateActions::*write)(int) const)
{
    makeHeading(panel, column);
    for (const ArmState state : ArmStates) {
        auto* popup = makeControl<QComboBox>(panel, column.popupName(state), column.popupTitle(state));
        popup->setFont(uiFont(AlarmPanelTextSize));
        column.put(popup, rowTop(state));
        for (const auto& [text, value] : choices)
            popup->addItem(text, value);
        // The value shown is stored back as the row's own text, so that "60.0" becomes "60"; a value that no row
        // stands for stays as it is.
        const int row = popup->findData((stateActions(state).*read)());
        popup->setCurrentIndex(row);
        if (row >= 0)
            (stateActions(state).*write)(choices[row].value);
        onUserChange(popup, AlarmPopupCode, [=](int row) { (stateActions(state).*write)(choices[row].value); });
    }
}

}  // namespace

MyStaticText* makeSmallLabel(QWidget* panel, const char* name, const QString& text)
{
    auto* label = makeControl<MyStaticText>(panel, name, {}, text);
    label->setFont(uiFont(AlarmPanelTextSize));
    return label;
}

TargetPopup* makeLightPopup(QWidget* panel, const char* name, const QString& accessibleName)
{
    auto* popup = makeControl<TargetPopup>(panel, name, accessibleName);
    popup->setFont(uiFont(AlarmPanelTextSize));
    popup->addItem("No lights", QString());
    popup->addSettings();
    popup->addScenarios();
    return popup;
}

void makeStateActionsGrid(QWidget* panel)
{
    for (const ArmState state : ArmStates) {
        place(makeSmallLabel(panel, "Label" + QByteArray::number(1 + int(state)), alarmStateText(state)),
              {13, rowTop(state) + 1, 72, 20}, Left | Bottom);
    }
    MyStaticText* explanation = makeSmallLabel(panel, "Label4", t_IPAlarmStateDesc());
    explanation->setFont(uiFont(10));
    explanation->setWordWrap(true);
    place(explanation, {13, 141, 638, 31}, Left | Right | Bottom);

    makeLightColumn(panel, {"Label5", t_ActivateLightSetting(), 1, 87, 215, Left | Right | Bottom});
    makeNumberColumn(panel, {"Label6", t_RecordVideo(), 4, 308, 188, Right | Bottom}, RecordingChoices,
                     &StateActions::recordingSeconds, &StateActions::setRecordingSeconds);
    makeNumberColumn(panel, {"Label7", "Email notifications", 7, 502, 149, Right | Bottom}, MailChoices,
                     &StateActions::alert, &StateActions::setAlert);
}

}  // namespace lumivesta
