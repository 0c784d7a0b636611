#include "alarm/alarm_email.h"

#include "alarm/alarm_mail.h"
#include "alarm/alarm_voice.h"
#include "alarm/camera_requests.h"
#include "alarm/recording.h"
#include "core/activity.h"
#include "platform/clock.h"

namespace lumivesta {

namespace {

using namespace std::chrono_literals;

constexpr auto NoticeHoldOff = 60s;
constexpr auto SnapshotDeadline = 10s;
constexpr auto ImagesDeadline = 60s;

QStringList addressesFor(RecipientMode mode)
{
    QStringList addresses;
    for (const Recipient recipient : mailSettings().recipients()) {
        if (recipient.receives(mode))
            addresses << recipient.address();
    }
    return addresses;
}

}  // namespace

AlarmEmailThread::~AlarmEmailThread()
{
    AlarmEmailRunning = false;
}

void AlarmEmailThread::Run(std::shared_ptr<AlarmFolder> folder)
{
    if (std::exchange(AlarmEmailRunning, true))
        return;
    m_folder = std::move(folder);
    m_alarmTime = Clock::now();
    m_state = AlarmState;

    const int alert = stateActions(m_state).alert();
    const QString body = "Your Lumivesta Alarm was triggered on " + mailStamp(m_alarmTime) + " by " + AlarmTriggerer;
    const auto mailIfWanted = [&](AlertMode mode, const char* subject, RecipientMode recipients) {
        return alert == mode || alert == FullAlert ? alarmMail(subject, body, addressesFor(recipients)) : std::nullopt;
    };
    const auto notice = mailIfWanted(NoticeAlert, "Lumivesta Alarm Notification!", RecipientMode::Notices);
    m_images = mailIfWanted(ImagesAlert, "Lumivesta Alarm Camera Images!", RecipientMode::Images);

    // The pictures are of the moment of the alarm, however long the server takes over the notice; their mail
    // follows it all the same.
    m_stepsLeft = 2;
    if (m_images)
        takeSnapshots();
    else
        stepDone();
    if (notice && (!LastAlarmTime || Clock::monotonic() > *LastAlarmTime))
        sendNotice(*notice);
    else
        stepDone();
}

void AlarmEmailThread::sendNotice(const Mail& notice)
{
    LastAlarmTime = Clock::monotonic() + NoticeHoldOff;
    sendMail(notice, NoticeDeadline, this, [this](bool taken) {
        if (taken)
            AlarmVoice->say("Alarm notifications have been sent");
        stepDone();
    });
}

void AlarmEmailThread::takeSnapshots()
{
    m_snapshots.clear();
    QList<CameraCall> calls;
    for (const Camera camera : cameras()) {
        if (!camera.isActiveIn(m_state) || !camera.hasImage())
            continue;
        const auto keep = [this, slot = m_snapshots.size(), stem = recordingName(camera, m_alarmTime),
                           shown = cameraInLog(camera, camera.imageUrl())](const FetchResult& snapshot) {
            if (!isPicture(snapshot, shown))
                return;
            // A full or missing disk is no reason to keep the picture out of the mail. It has the name of its file, and
            // none when it was not kept: any other name could be that of something else in the folder.
            const std::optional<QString> kept = m_folder ? m_folder->keep(stem, ".jpg", snapshot.body) : std::nullopt;
            m_snapshots[slot] = {kept.value_or(QString()), "image/jpeg", snapshot.body};
        };
        m_snapshots.append(std::nullopt);
        calls.append({snapshotRequest(camera, SnapshotDeadline), keep});
    }
    callAtOnce(calls, this, [this] { stepDone(); });
}

void AlarmEmailThread::stepDone()
{
    if (--m_stepsLeft > 0)
        return;
    if (!m_images)
        return finish();
    for (const auto& snapshot : std::exchange(m_snapshots, {})) {
        if (snapshot)
            m_images->attachments.append(*snapshot);
    }
    sendMail(*m_images, ImagesDeadline, this, [this](bool taken) {
        if (taken)
            AlarmVoice->say("Camera images have been sent");
        finish();
    });
}

void AlarmEmailThread::finish()
{
    m_images.reset();
    m_folder.reset();
    AlarmEmailRunning = false;
    EndCriticalActivityNow();
}

}  // namespace lumivesta
