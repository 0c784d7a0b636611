#include "alarm/alarm_records.h"
#include "core/lights_document.h"
#include "core/prefs.h"
#include "fuzz_target.h"
#include "media/playlist.h"
#include "settings/setting_records.h"
#include "settings/zones.h"
#include "units/unit_registry.h"
#include "web/access_log.h"
#include "web/dispatch.h"
#include "web/sharing.h"

#include <QFileInfo>

namespace lumivesta {

namespace {

void furnishHouse()
{
    AddLumivestaLightUnit("unit", "10.99.0.11", "1001", "CCD2.1");
    AddLumivestaZONE();
    myzones().child(0).set("id", "Z-1");
    const Setting setting = AddLumivestaLightSetting();
    setting.set("id", "L-1");
    addToZone(setting, "Z-1");
    AddSongToLightSetting("/missing.mp3", 0);
    const Camera camera = appendCamera();
    camera.set("ip", "10.99.0.2");
    camera.set(Camera::activeAttribute(ArmState::Disarmed), 1);
    prefs::setprefsvalue("password", "secret");
    prefs::setprefsvalue("ipalarm", "1");
    AlarmState = ArmState::Disarmed;
    ShareMusic = 1;
}

}  // namespace

/// The input is what a caller at a camera's address has sent.
void fuzz(const QByteArray& input)
{
    if (!settingAt(0))
        furnishHouse();
    Exchange exchange(LoadRequestHeaders(input), "10.99.0.2");
    if (!dispatch(exchange))
        qFatal("A page failed");

    const HttpResponse& response = exchange.response;
    if (response.echoResponseHeaders().count('\n') != response.ResponseHeaders.size() + 2)
        qFatal("The request added a line to the response's head");
    const QString webFolder = QFileInfo(prefs::prefsfolder()).canonicalFilePath() + "/www/";
    if (response.theFile && !response.theFile->path().startsWith(webFolder))
        qFatal("The request reached a file outside the web folder");
    if (echoLogString(exchange, 0, QDateTime()).count('\n') != 1)
        qFatal("The request added a line to the log");
}

}  // namespace lumivesta
