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

void readCameraPreferences()
{
    constexpr int ShortestAddress = 8;
    const auto isOn = [](const char* switchKey, const char* addressKey) {
        return prefs::getprefsvalue(addressKey).size() >= ShortestAddress && prefs::getprefsvalue(switchKey) == "1";
    };
    MonitorCams = isOn("monitorcams", "sabotageemail");
    MonitorCamAxs = isOn("camaxs", "camaxsemail");
}

}  // namespace lumivesta
