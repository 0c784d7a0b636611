#pragma once

#include "alarm/alarm_records.h"
#include "ui/controls/panel.h"

class QComboBox;

namespace lumivesta {

class MyStaticText;
class StripedList;
class TargetPopup;

/// The cameras, the alarm's state, and what an alarm does in each state. It saves the alarm document as it closes.
class LumivestaIPCameraControler : public Panel {
    Q_OBJECT

public:
    LumivestaIPCameraControler();

    /// Refills the list, which leaves nothing selected.
    void ListIPCams();

protected:
    void closing() override;

private:
    void makeCameraList();
    void makeCameraButtons();
    void makeStateSelector();
    void showState();

    Camera selectedCamera() const;
    void openEditor(Camera camera);
    void editSelectedCamera();

    StripedList* CamListbox;
    QComboBox* PopupMenu10;    // the alarm's state
    TargetPopup* PopupMenu11;  // what a switch to that state applies
    MyStaticText* Label8;      // the caption of PopupMenu11
};

inline namespace LumivestaLightModule {
inline PanelPointer<LumivestaIPCameraControler> LumivestaIPCameraControl;
}

void ShowLumivestaIPCameras();

}  // namespace lumivesta
