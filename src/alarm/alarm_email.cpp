#include "alarm/alarm_email.h"

#include "alarm/alarm_mail.h"
#include "alarm/alarm_voice.h"
#include "alarm/camera_requests.h"
#include "alarm/recording.h"
#include "core/activity.h"
#include "platform/clock.h"
#include "platform/files.h"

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

void AlarmEmailThread::Run()
{
    if (std::exchange(AlarmEmailRunning, true))
        return;
    m_alarmTime = Clock::now();
    m_state = AlarmState;

    const int alert = stateActions(m_state).alert();
    const QString body = "Your Lumivesta Alarm was triggered on " + mailStamp(m_alarmTime) + " by " + AlarmTriggerer;
    const auto mailIfWanted = [&](AlertMode mode, const char* subject, RecipientMode recipients) {
        return alert == mode || alert == FullAlert ? alarmMail(subject, body, addressesFor(recipients)) : std::nullopt;
    };
    const auto notice = mailIfWanted(NoticeAlert, "Lumivesta Alarm Notification!", RecipientMode::Notices);
    m_images = mailIfWanted(ImagesAlert, "Lumivesta Alarm Camera Images!", RecipientMode::Images);

    if (notice && (!LastAlarmTime || Clock::monotonic() > *LastAlarmTime))
        sendNotice(*notice);
    else
        fetchImages();
}

void AlarmEmailThread::sendNotice(const Mail& notice)
{
    LastAlarmTime = Clock::monotonic() + NoticeHoldOff;
    sendMail(notice, NoticeDeadline, this, [this](bool taken) {
        if (taken)
            AlarmVoice->say("Alarm notifications have been sent");
        fetchImages();
    });
}

void AlarmEmailThread::fetchImages()
{
    if (!m_images)
        return finish();

    QList<CameraCall> calls;
    for (const Camera camera : cameras()) {
        if (!camera.isActiveIn(m_state) || !camera.hasImage())
            continue;
        const auto keep = [this, name = recordingName(camera, m_alarmTime) + ".jpg"](const FetchResult& snapshot) {
            if (!snapshot.ok())
                return;
            m_images->attachments.append({name, "image/jpeg", snapshot.body});
            // A full or missing disk is no reason to keep the picture out of the mail.
            if (const auto folder = writableRecordingsFolder())
                std::ignore = writeFileAtomically(folder->filePath(name), snapshot.body);
        };
        calls.append({snapshotRequest(camera, SnapshotDeadline), keep});
    }
    callInTurn(calls, this, [this] { sendImages(); });
}

void AlarmEmailThread::sendImages()
{
    sendMail(*m_images, ImagesDeadline, this, [this](bool taken) {
        if (taken)
            AlarmVoice->say("Camera images have been sent");
        finish();
    });
}

void AlarmEmailThread::finish()
{
    m_images.reset();
    AlarmEmailRunning = false;
    EndCriticalActivityNow();
}

}  // namespace lumivesta
