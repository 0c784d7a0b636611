#include "alarm/recording.h"

#include "alarm/alarm_document.h"
#include "alarm/alarm_voice.h"
#include "alarm/camera_requests.h"
#include "core/prefs.h"
#include "core/texts.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/processes.h"

#include <QFileInfo>
#include <QTimer>

namespace lumivesta {

namespace {

using namespace std::chrono_literals;

/// The time that VLC is given to open the stream and to finish the file.
constexpr auto RecordingMargin = 10s;

/// Video that begins later than this is recorded without a word.
constexpr auto LongestWaitForVideo = 60s;

/// The file that VLC writes; nothing when it has not started.
std::shared_ptr<const NewFile> startRecording(const QString& vlc, Camera camera, const QDateTime& alarmTime,
                                              int seconds, AlarmFolder& folder, QObject* owner)
{
    const std::optional<QString> input = vlcInput(camera.videoUrl());
    if (!input)
        return nullptr;
    std::optional<NewFile> file = folder.create(recordingName(camera, alarmTime), ".mp4");
    if (!file)
        return nullptr;
    const QString shown = cameraInLog(camera, *input);
    // VLC opens the file that it holds again, by its descriptor, which leads to that file whatever its name leads to.
    const QString into = "file/mp4:/dev/fd/" + QString::number(HandedDescriptor);
    const auto failure = startDetachedWithFile(
        file->descriptor(), vlc,
        {"-q", "-Idummy", "--run-time=" + QString::number(seconds), "--sout", into, *input, "vlc://quit"}, owner,
        [shown](const QString& how) {
            qWarning("VLC ended with %s while recording the camera %s", qPrintable(how), qPrintable(shown));
        });
    if (!failure)
        return std::make_shared<const NewFile>(std::move(*file));
    qWarning("VLC could not be started to record the camera %s: %s", qPrintable(shown), qPrintable(*failure));
    folder.remove(*file);
    return nullptr;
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
bool holdsVideo(const std::shared_ptr<const NewFile>& file)
{
    constexpr qint64 LargestHeader = 1024;
    return file->size() > LargestHeader;
}

void announceOnceVideoArrives(const QList<std::shared_ptr<const NewFile>>& files, std::chrono::microseconds until,
                              QObject* owner)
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

std::optional<NewFile> AlarmFolder::create(const QString& stem, const QString& suffix)
{
    QString why;
    const FolderOfNewFiles* folder = opened();
    std::optional<NewFile> file = folder ? folder->create(stem, suffix, why) : std::nullopt;
    // A program that wrote into it on a full disk would leave it empty, and say nothing.
    if (const std::optional<QString> full = file ? file->whyNoRoom() : std::nullopt) {
        why = QString("%1 could not be written: %2").arg(file->name(), *full);
        remove(*file);
        file.reset();
    }
    if (folder && !file)
        tell("A video or picture of the alarm could not be kept", why);
    return file;
}

std::optional<QString> AlarmFolder::keep(const QString& stem, const QString& suffix, QByteArrayView bytes)
{
    QString why;
    const FolderOfNewFiles* folder = opened();
    std::optional<QString> name = folder ? folder->keep(stem, suffix, bytes, why) : std::nullopt;
    if (folder && !name)
        tell("A video or picture of the alarm could not be kept", why);
    return name;
}

void AlarmFolder::remove(const NewFile& file) const
{
    if (m_folder && *m_folder)
        (*m_folder)->remove(file);
}

const FolderOfNewFiles* AlarmFolder::opened()
{
    if (!m_folder) {
        QString why;
        m_folder = m_path.isEmpty() ? std::nullopt : FolderOfNewFiles::open(m_path, why);
        if (!*m_folder && !m_path.isEmpty())
            tell("No video or picture of the alarm can be kept", why);
    }
    return *m_folder ? &**m_folder : nullptr;
}

void AlarmFolder::tell(const char* what, const QString& why)
{
    // The mails go all the same, so this line may be all that tells the owner that nothing was recorded.
    if (!std::exchange(m_told, true))
        qWarning("%s in the recordings folder %s: %s", what, qPrintable(m_path), qPrintable(why));
}

QString recordingName(Camera camera, const QDateTime& alarmTime)
{
    return getDateStr(alarmTime) + '-' + QString::number(camera.index() + 1);
}

void recordCameras(ArmState state, AlarmFolder& folder, QObject* owner)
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
    QList<std::shared_ptr<const NewFile>> files;
    for (const Camera camera : recorded) {
        if (auto file = startRecording(vlc, camera, now, seconds, folder, owner))
            files << std::move(file);
    }
    if (files.isEmpty())
        return;
    AlarmRecEnd = start + std::chrono::seconds(seconds) + RecordingMargin;
    announceOnceVideoArrives(files, start + LongestWaitForVideo, owner);
}

}  // namespace lumivesta
