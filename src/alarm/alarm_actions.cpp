#include "alarm/alarm_actions.h"

#include "alarm/alarm_document.h"
#include "alarm/alarm_email.h"
#include "alarm/alarm_records.h"
#include "alarm/alarm_voice.h"
#include "alarm/recording.h"
#include "core/activity.h"
#include "core/light_state.h"
#include "core/notices.h"
#include "scenario/target.h"

#include <QScopedValueRollback>

namespace lumivesta {

namespace {

/// Leaves `Masterdimmer` at 1 unless the id is empty.
void lightAtFullLevel(const QString& id)
try {
    if (id.isEmpty())
        return;
    Masterdimmer = 1;
    runTarget(id);
} catch (const std::exception&) {
    // What follows the light, the mails and the recordings, matters more than the light does.
}

}  // namespace

void ExecuteAlarm()
{
    StartCriticalActivity("Lumivesta IP-alarm is triggered, requesting critical priority to alert and catch burglar.");
    const StateActions actions = stateActions(AlarmState);
    lightAtFullLevel(actions.setting());
    // The pictures and the videos share it, so that a folder that cannot keep them is told of once for the alarm.
    const auto folder = std::make_shared<AlarmFolder>(Alarmrecloc());
    if (actions.alert() > 0)
        MyAlarmEmailThread->Run(folder);
    recordCameras(AlarmState, *folder, MyAlarmEmailThread);
}

void switchAlarmState(ArmState state)
{
    AlarmState = state;
    SpeakAlarmState();
    const QScopedValueRollback keepDimmer(Masterdimmer);
    lightAtFullLevel(switchingSetting(state));
}

void SpeakAlarmState()
{
    // The voice is English whatever the language of the windows.
    constexpr std::array Names{"Disarmed", "Home Armed", "Armed"};
    RefreshTop();
    if (AlarmState != ArmState::Off)
        AlarmVoice->say(QString("Lumivesta is \"%1\"").arg(Names.at(size_t(AlarmState))));
}

}  // namespace lumivesta
