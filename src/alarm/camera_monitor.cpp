#include "alarm/camera_monitor.h"

#include "alarm/alarm_mail.h"
#include "alarm/camera_requests.h"
#include "core/prefs.h"

namespace lumivesta {

void CaMonitorThread::Run()
{
    if (std::exchange(m_running, true))
        return;
    m_offline.clear();

    // The log has a line when a camera falls silent and one when it answers again, not one at every check.
    auto wasSilent = std::make_shared<QSet<QString>>(std::exchange(m_silent, {}));
    QList<CameraCall> calls;
    for (const Camera camera : cameras()) {
        if (camera.ip().trimmed().isEmpty())
            continue;
        const FetchRequest request = probeRequest(camera);
        const auto note = [this, wasSilent, entry = camera.nameAndAddress(),
                           shown = cameraInLog(camera, request.url.toString())](const FetchResult& probe) {
            const bool silent = isSilence(probe);
            if (silent) {
                m_offline << entry;
                m_silent << shown;
            }
            if (silent && !wasSilent->contains(shown))
                qWarning("The camera %s gave no sign of life: %s", qPrintable(shown), qPrintable(probe.error));
            else if (!silent && wasSilent->contains(shown))
                qWarning("The camera %s answers again", qPrintable(shown));
        };
        calls.append({request, note});
    }
    callInTurn(calls, this, [this] { report(); });
}

void CaMonitorThread::report()
{
    const bool changed = std::exchange(LastSabotagedCount, m_offline.size()) != m_offline.size();
    const QString body = m_offline.isEmpty() ? "All Lumivesta IP-cameras are back online :-)"
                                             : "IP-cameras are offline: " + m_offline.join(", ");
    const auto mail = alarmMail("Lumivesta Sabotage Notification!", body, {prefs::getprefsvalue("sabotageemail")});
    if (changed && mail)
        sendMail(*mail, NoticeDeadline, this, [this](bool) { m_running = false; });
    else
        m_running = false;
}

}  // namespace lumivesta
