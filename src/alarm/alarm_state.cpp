#include "alarm/alarm_state.h"

#include "core/prefs.h"
#include "core/ui_texts.h"

namespace lumivesta {

QString alarmStateText(ArmState state)
{
    switch (state) {
    case ArmState::Disarmed:
        return t_Disarmed();
    case ArmState::HomeArmed:
        return t_HomeArmed();
    case ArmState::Armed:
        return t_Armed();
    default:
        return {};
    }
}

void CameraNotice::readPreferences() const
{
    constexpr int ShortestAddress = 8;
    *flag = prefs::getprefsvalue(addressKey).size() >= ShortestAddress && prefs::getprefsvalue(switchKey) == "1";
}

void readCameraPreferences()
{
    SabotageNotice.readPreferences();
    AccessNotice.readPreferences();
}

}  // namespace lumivesta
