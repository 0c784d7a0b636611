#pragma once

#include "ui/controls/panel.h"

class QComboBox;
class QSlider;

namespace lumivesta {

class MyEditField;
class MyStaticText;
class StripedList;
class TargetPopup;

/// Composes a new schedule in its upper half, and lists the stored ones below.
class LumivestaLightScheduleControler : public Panel {
    Q_OBJECT

public:
    LumivestaLightScheduleControler();

private:
    void makeList();
    void makeTargetAndDay();
    void makeClockFields();
    void makeDimmer();
    void makeSunPopups();

    void ListSchedules();
    void addSchedule();
    void removeSchedule();
    void showTimeBase();
    void askForPosition();

    StripedList* SchedulesListBox;
    TargetPopup* SettingPopup;
    QComboBox* Daypopup;
    MyEditField* hourfld;
    MyStaticText* sep;  // the colon between hour and minute
    MyEditField* minfld;
    QSlider* Slider1;     // the schedule's dimmer
    QComboBox* sunpopup;  // clock time, sunrise or sunset
    QComboBox* OffsetPopupMenu;
};

inline namespace LumivestaLightModule {
inline PanelPointer<LumivestaLightScheduleControler> LumivestaLightScheduleControl;
}

void ShowLumivestaLightSchedules();

}  // namespace lumivesta
