#include "alarm/recording.h"

#include "alarm/alarm_document.h"
#include "alarm/alarm_voice.h"
#include "core/prefs.h"
#include "core/texts.h"
#include "platform/clock.h"
#include "platform/processes.h"

namespace lumivesta {

namespace {

/// The time that VLC is given to open the stream and to finish the file.
constexpr std::chrono::seconds RecordingMargin{10};

bool startRecording(const QString& vlc, Camera camera, const QDateTime& alarmTime, int seconds)
{
    const std::optional<QString> input = vlcInput(camera.videoUrl());
    const std::optional<QDir> folder = writableRecordingsFolder();
    return input && folder &&
           startDetached(vlc, {"-q", "-Idummy", "--run-time=" + QString::number(seconds), "--sout",
                               "file/mp4:" + folder->filePath(recordingName(camera, alarmTime) + ".mp4"), *input,
                               "vlc://quit"});
}

}  // namespace

QString vlcProgram()
{
    const QFileInfo program(fromShellPath(prefs::getprefsvalue("vlcloc")));
    return program.isFile() ? program.absoluteFilePath() : QString();
}

std::optional<QString> vlcInput(const QString& videoUrl)
{
    const QString input = videoUrl.trimmed();
    if (input.isEmpty() || input.startsWith('-') || input.startsWith(':'))
        return std::nullopt;
    return input;
}

std::optional<QDir> writableRecordingsFolder()
{
    const QString folder = Alarmrecloc();
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
        return std::nullopt;
    return QDir(folder);
}

QString recordingName(Camera camera, const QDateTime& alarmTime)
{
    return getDateStr(alarmTime) + '-' + QString::number(camera.index() + 1);
}

void recordCameras(ArmState state)
{
    const QString vlc = vlcProgram();
    const int seconds = stateActions(state).recordingSeconds();
    const auto start = Clock::monotonic();
    if (vlc.isEmpty() || seconds <= 0 || (AlarmRecEnd && start <= *AlarmRecEnd))
        return;

    const QDateTime now = Clock::now();
    bool anyStarted = false;
    for (const Camera camera : cameras()) {
        if (camera.isActiveIn(state) && camera.hasVideo())
            anyStarted |= startRecording(vlc, camera, now, seconds);
    }
    if (!anyStarted)
        return;
    AlarmRecEnd = start + std::chrono::seconds(seconds) + RecordingMargin;
    AlarmVoice->say("Remote video recording started");
}

}  // namespace lumivesta
