#pragma once

#include <QString>

namespace lumivesta {

/// From Disarmed on, the value is also the position of the state's element under `actions` in the alarm document.
enum class ArmState { Off = -1, Disarmed = 0, HomeArmed = 1, Armed = 2 };

inline namespace LumivestaLightModule {
inline ArmState AlarmState = ArmState::Disarmed;

/// The cameras are watched, and those that go silent are reported by mail.
inline bool MonitorCams = false;

/// A notice is mailed when camera images are viewed on the web.
inline bool MonitorCamAxs = false;
}  // namespace LumivestaLightModule

/// The state's name; empty while the alarm is switched off.
QString alarmStateText(ArmState state);

/// A kind of mail about the cameras: the preferences that switch it on and address it, and the flag that follows them.
struct CameraNotice {
    const char* switchKey;
    const char* addressKey;
    bool* flag;

    /// The flag needs the switch and a plausible address.
    void readPreferences() const;
};

inline constexpr CameraNotice SabotageNotice{"monitorcams", "sabotageemail", &MonitorCams};
inline constexpr CameraNotice AccessNotice{"camaxs", "camaxsemail", &MonitorCamAxs};

/// Sets `MonitorCams` and `MonitorCamAxs`.
void readCameraPreferences();

}  // namespace lumivesta
