#include "alarm/recording.h"

#include "alarm/alarm_document.h"
#include "alarm/alarm_voice.h"
#include "alarm/camera_requests.h"
#include "core/prefs.h"
#include "core/texts.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/processes.h"

#include <QTimer>

namespace lumivesta {

namespace {

using namespace std::chrono_literals;

/// The time that VLC is given to open the stream and to finish the file.
constexpr auto RecordingMargin = 10s;

/// Video that begins later than this is recorded without a word.
constexpr auto LongestWaitForVideo = 60s;

/// The file that VLC is to write; nothing when it has not started.
std::optional<QString> startRecording(const QString& vlc, Camera camera, const QDateTime& alarmTime, int seconds,
                                      QObject* owner)
{
    const std::optional<QString> input = vlcInput(camera.videoUrl());
    const std::optional<QDir> folder = writableRecordingsFolder();
    if (!input || !folder)
        return std::nullopt;
    const QString file = folder->filePath(recordingName(camera, alarmTime) + ".mp4");
    const QString shown = cameraInLog(camera, *input);
    const auto failure = startDetached(
        vlc,
        {"-q", "-Idummy", "--run-time=" + QString::number(seconds), "--sout", "file/mp4:" + file, *input, "vlc://quit"},
        owner, [shown](const QString& how) {
            qWarning("VLC ended with %s while recording the camera %s", qPrintable(how), qPrintable(shown));
        });
    if (failure)
        qWarning("VLC could not be started to record the camera %s: %s", qPrintable(shown), qPrintable(*failure));
    return failure ? std::nullopt : std::optional(file);
}

/// The cameras as the recording lines name them.
QString camerasInLog(const QList<Camera>& cameras)
{
    QStringList shown;
    for (const Camera camera : cameras)
        shown << cameraInLog(camera, vlcInput(camera.videoUrl()).value_or(QString()));
    return (cameras.size() == 1 ? "the camera " : "the cameras ") + shown.join(", ");
}

/// What keeps a path from being a program that can be started.
const char* whyNoProgram(const QFileInfo& path)
{
    if (!path.exists())
        return "is not there";
    return path.isDir() ? "is a folder" : "is no file";
}

/// A VLC that cannot open the stream ends without an error, and leaves a file that holds only a header.
bool holdsVideo(const QString& file)
{
    constexpr qint64 LargestHeader = 1024;
    return QFileInfo(file).size() > LargestHeader;
}

void announceOnceVideoArrives(const QStringList& files, std::chrono::microseconds until, QObject* owner)
{
    if (std::ranges::any_of(files, holdsVideo))
        AlarmVoice->say("Remote video recording started");
    else if (Clock::monotonic() < until)
        QTimer::singleShot(250ms, owner, [=] { announceOnceVideoArrives(files, until, owner); });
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
    if (folder.isEmpty() || !makeFolderIfMissing(folder) || !QFileInfo(folder).isWritable())
        return std::nullopt;
    return QDir(folder);
}

QString recordingName(Camera camera, const QDateTime& alarmTime)
{
    return getDateStr(alarmTime) + '-' + QString::number(camera.index() + 1);
}

void recordCameras(ArmState state, QObject* owner)
{
    const QString chosen = fromShellPath(prefs::getprefsvalue("vlcloc"));
    const int seconds = stateActions(state).recordingSeconds();
    const auto start = Clock::monotonic();
    if (chosen.isEmpty() || seconds <= 0 || (AlarmRecEnd && start <= *AlarmRecEnd))
        return;

    QList<Camera> recorded;
    for (const Camera camera : cameras()) {
        if (camera.isActiveIn(state) && camera.hasVideo())
            recorded << camera;
    }
    const QString vlc = vlcProgram();
    if (vlc.isEmpty()) {
        // Once for the alarm, whatever the number of its cameras: VLC was moved or uninstalled since it was chosen.
        if (!recorded.isEmpty())
            qWarning("VLC could not be started to record %s: %s %s", qPrintable(camerasInLog(recorded)),
                     qPrintable(chosen), whyNoProgram(QFileInfo(chosen)));
        return;
    }

    const QDateTime now = Clock::now();
    QStringList files;
    for (const Camera camera : recorded) {
        if (const auto file = startRecording(vlc, camera, now, seconds, owner))
            files << *file;
    }
    if (files.isEmpty())
        return;
    AlarmRecEnd = start + std::chrono::seconds(seconds) + RecordingMargin;
    announceOnceVideoArrives(files, start + LongestWaitForVideo, owner);
}

}  // namespace lumivesta
