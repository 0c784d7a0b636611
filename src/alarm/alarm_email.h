#pragma once

#include "alarm/alarm_state.h"
#include "platform/mail.h"

#include <QDateTime>
#include <memory>

namespace lumivesta {

class AlarmFolder;

/// The job that mails an alarm: first the notice, then the cameras' snapshots, which it takes at the start. It keeps
/// `AlarmEmailRunning`.
class AlarmEmailThread : public QObject {
public:
    ~AlarmEmailThread() override;

    /// Returns at once. It does nothing during a run, so an alarm raised meanwhile gets no mails of its own. The
    /// snapshots are also kept in the folder.
    void Run(std::shared_ptr<AlarmFolder> folder);

private:
    void sendNotice(const Mail& notice);
    void takeSnapshots();
    /// Once the notice and the snapshots are done, sends the images mail.
    void stepDone();
    void finish();

    // What a run has taken down at its start.
    QDateTime m_alarmTime;
    ArmState m_state = ArmState::Off;
    std::optional<Mail> m_images;
    std::shared_ptr<AlarmFolder> m_folder;

    int m_stepsLeft = 0;
    QList<std::optional<Mail::Attachment>> m_snapshots;  // in the order of the cameras, whatever order they come in
};

inline namespace LumivestaRemote {
inline AlarmEmailThread* MyAlarmEmailThread = nullptr;

/// Who raised the last alarm, as the mails say it.
inline QString AlarmTriggerer;

/// On the monotonic clock: until then, an alarm sends no further notice.
inline std::optional<std::chrono::microseconds> LastAlarmTime;
}  // namespace LumivestaRemote

}  // namespace lumivesta
