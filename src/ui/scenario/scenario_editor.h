#pragma once

#include "scenario/scenario_records.h"
#include "ui/controls/panel.h"

class QComboBox;
class QSlider;

namespace lumivesta {

class MyEditField;
class MyStaticText;
class StepField;
class StripedList;
class TargetPopup;

/// Edits one scenario, and saves every change. A new scenario comes into being with its first event.
class LumivestaLightScenarioControler : public Panel {
    Q_OBJECT

public:
    /// The empty id stands for a new scenario.
    explicit LumivestaLightScenarioControler(QString id);

private:
    void makeList();
    void makeSettingPopup();
    void makeScenarioControls();
    void makeStepControls();
    void load();

    Scenario scenario() const;
    void ListScenarioEvents();
    void showDuration();
    void change(const std::function<void(Scenario)>& edit);

    void addEvent();
    void removeEvent();
    void openStepCell(int row);
    void closeStepCell();

    QString ScenarioID;
    StripedList* ScenariosListBox;
    TargetPopup* SettingPopup;
    QComboBox* PeriodMenu;
    MyEditField* ScenarioNameField;
    QComboBox* LoopMenu;
    StepField* OffsetField;
    QSlider* Slider1;      // the next event's dimmer
    MyStaticText* Label7;  // the duration
    int m_openRow = -1;    // whose step number is being edited
};

inline namespace LumivestaLightModule {
inline PanelPointer<LumivestaLightScenarioControler> MyLumivestaLightScenarioControl;
}

/// Shows the editor in place of the scenario list; without an id, for a new scenario.
void ShowLumivestaLightScenario(const QString& id = {});

}  // namespace lumivesta
