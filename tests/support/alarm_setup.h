#pragma once

#include "alarm/alarm_email.h"
#include "alarm/alarm_records.h"
#include "alarm/alarm_voice.h"
#include "alarm/camera_monitor.h"
#include "core/service.h"

namespace lumivesta {

/// What an alarm needs besides the engine and the alarm document.
struct AlarmServices {
    Service<Speech> voice{AlarmVoice};
    Service<AlarmEmailThread> mails{MyAlarmEmailThread};
    Service<CaMonitorThread> monitor{MyCaMonitorThread};
};

/// A camera that is active in the Armed state alone.
inline Camera addCamera(const QString& name, const QString& ip, const QString& imageUrl = {},
                        const QString& videoUrl = {})
{
    const Camera camera = appendCamera();
    camera.set("id", "C-" + name);
    camera.set("name", name);
    camera.set("ip", ip);
    camera.set("imgURL", imageUrl);
    camera.set("vidURL", videoUrl);
    camera.set("A", 1);
    return camera;
}

}  // namespace lumivesta
