#include "ui/alarm/camera_panel.h"

#include "alarm/alarm_actions.h"
#include "alarm/alarm_document.h"
#include "core/notices.h"
#include "core/ui_texts.h"
#include "ui/alarm/camera_editor.h"
#include "ui/alarm/state_controls.h"
#include "ui/controls/striped_list.h"
#include "ui/controls/target_popup.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"
#include "ui/controls/user_action.h"
#include "ui/main/main_window.h"

#include <QPushButton>

namespace lumivesta {

namespace {

using enum Anchor;

constexpr int IdColumn = 0;

QString switchingCaption(ArmState state)
{
    constexpr std::array Names{"Disarm", "Home Armed", "Armed"};
    return state == ArmState::Off ? t_ActivateLightSetting()
                                  : QString("On \"%1\" activate:").arg(Names.at(size_t(state)));
}

}  // namespace

LumivestaIPCameraControler::LumivestaIPCameraControler() : Panel({671, 308})
{
    makeCameraList();
    makeStateActionsGrid(this);
    makeCameraButtons();
    makeStateSelector();
    ListIPCams();
}

void LumivestaIPCameraControler::makeCameraList()
{
    CamListbox = makeControl<StripedList>(this, "CamListbox", "IP-cameras");
    place(CamListbox, {0, 46, 671, 64}, All);
    CamListbox->setColumns("0,*,*");
    CamListbox->setRowHeight(32);
    connect(CamListbox, &StripedList::doubleClicked, this, &LumivestaIPCameraControler::editSelectedCamera);
}

void LumivestaIPCameraControler::makeCameraButtons()
{
    const auto addButton = [this](const char* name, const QString& caption, QRect rect, Anchors anchors) {
        auto* button = makeControl<QPushButton>(this, name, caption, caption);
        button->setFont(uiFont(AlarmPanelTextSize));
        place(button, rect, anchors);
        return button;
    };
    QPushButton* add = addButton("BevelButton1", "Add IP-camera", {0, 109, 147, 20}, Left | Bottom);
    QPushButton* edit = addButton("BevelButton2", "Edit IP-camera", {146, 109, 147, 20}, Left | Bottom);
    QPushButton* remove = addButton("BevelButton3", "Remove IP-camera", {292, 109, 147, 20}, Left | Bottom);
    addButton("BevelButton4", "Help", {438, 109, 233, 20}, Left | Right | Bottom);

    connect(add, &QPushButton::clicked, this, [this] { openEditor({}); });
    connect(edit, &QPushButton::clicked, this, &LumivestaIPCameraControler::editSelectedCamera);
    connect(remove, &QPushButton::clicked, this, [this] {
        selectedCamera().remove();
        ListIPCams();
    });
    for (QPushButton* button : {edit, remove}) {
        button->setEnabled(false);
        // Disabled with the focus, it would pass that on, and the next key could reach the state selector.
        connect(CamListbox, &StripedList::selectedRowChanged, button, [button](int row) {
            button->clearFocus();
            button->setEnabled(row >= 0);
        });
    }
}

void LumivestaIPCameraControler::makeStateSelector()
{
    PopupMenu10 = makeControl<QComboBox>(this, "PopupMenu10", "Alarm state");
    place(PopupMenu10, {20, 14, 180, 20});
    for (const ArmState state : ArmStates)
        PopupMenu10->addItem(alarmStateText(state));

    PopupMenu11 = makeLightPopup(this, "PopupMenu11", t_ActivateLightSetting());
    place(PopupMenu11, {471, 14, 180, 20}, Top | Right);

    Label8 = makeSmallLabel(this, "Label8", t_ActivateLightSetting());
    Label8->setAlignment(Qt::AlignCenter);
    place(Label8, {212, 16, 247, 20}, Left | Top | Right);

    onUserChange(PopupMenu10, AlarmPopupCode, [](int row) { switchAlarmState(ArmState(row)); });
    onUserChange(PopupMenu11, AlarmPopupCode,
                 [this](int) { setSwitchingSetting(AlarmState, PopupMenu11->selectedId()); });
    // The header bar is told of every switch, also of one from the web.
    connect(notices(), &Notices::headerChanged, lifetime(), [this] { showState(); });
    showState();
}

void LumivestaIPCameraControler::showState()
{
    // A list that is open offers its choice for the state that has just ended.
    PopupMenu11->hidePopup();
    PopupMenu10->setCurrentIndex(int(AlarmState));
    Label8->setText(switchingCaption(AlarmState));
    PopupMenu11->setCurrentIndex(PopupMenu11->rowOf(switchingSetting(AlarmState)));
}

void LumivestaIPCameraControler::ListIPCams()
{
    CamListbox->selectRow(-1);
    CamListbox->clear();
    for (const Camera camera : cameras())
        CamListbox->addRow({camera.id(), camera.name(), camera.ip()});
}

Camera LumivestaIPCameraControler::selectedCamera() const
{
    const int row = CamListbox->selectedRow();
    return row < 0 ? Camera() : findCamera(CamListbox->cell(row, IdColumn));
}

void LumivestaIPCameraControler::openEditor(Camera camera)
{
    auto* editor = new CamWindow(camera, this);
    connect(editor, &QDialog::accepted, this, &LumivestaIPCameraControler::ListIPCams);
    editor->open();
}

void LumivestaIPCameraControler::editSelectedCamera()
{
    if (const Camera camera = selectedCamera())
        openEditor(camera);
    ListIPCams();
}

void LumivestaIPCameraControler::closing()
{
    saveAlarmDocument();
}

void ShowLumivestaIPCameras()
{
    LumivestaIPCameraControl.close();
    LumivestaIPCameraControl = new LumivestaIPCameraControler;
    mainWindow()->showPanel(LumivestaIPCameraControl.get());
}

}  // namespace lumivesta
