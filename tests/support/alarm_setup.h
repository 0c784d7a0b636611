#pragma once

#include "alarm/alarm_records.h"

namespace lumivesta {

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
