#pragma once

#include "alarm/alarm_state.h"

namespace lumivesta {

/// Does what the current state asks of an alarm: light, mails and recordings. The caller sets `AlarmTriggerer` first.
/// It waits for none of them, and one that fails does not keep the others from starting.
void ExecuteAlarm();

/// The user's switch to a state: announces it, and applies its switching setting at full level.
void switchAlarmState(ArmState state);

/// Shows the current state in the header bar, and says it.
void SpeakAlarmState();

}  // namespace lumivesta
