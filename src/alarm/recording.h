#pragma once

#include "alarm/alarm_records.h"
#include "platform/new_files.h"

#include <QDateTime>
#include <chrono>

namespace lumivesta {

inline namespace LumivestaLightModule {
/// On the monotonic clock: until then, an alarm starts no further recording.
inline std::optional<std::chrono::microseconds> AlarmRecEnd;
}  // namespace LumivestaLightModule

/// The VLC program of the preferences; the empty text when there is no such file.
QString vlcProgram();

/// A video URL as an argument for VLC; nothing for a text that VLC would take for an option.
std::optional<QString> vlcInput(const QString& videoUrl);

/// The name of the camera's video or snapshot of one alarm, less the suffix.
QString recordingName(Camera camera, const QDateTime& alarmTime);

/// The folder for the videos and snapshots of one alarm. The household may share it, so each file is made new in it,
/// beside whatever holds its name already (see FolderOfNewFiles). It is opened, and made again, closed to others, if
/// it has gone, when the alarm first keeps a file there; one that is there keeps its modes. When a file cannot be
/// kept there, the log says why, once for the alarm whatever the number of its files.
class AlarmFolder {
public:
    explicit AlarmFolder(QString path) : m_path(std::move(path)) {}

    /// A new, empty file whose name begins with `stem`, on a disk that has room for something.
    std::optional<NewFile> create(const QString& stem, const QString& suffix);
    /// A new file that holds the bytes; the name it is kept under.
    std::optional<QString> keep(const QString& stem, const QString& suffix, QByteArrayView bytes);
    /// Removes a file that create() made, unless its name has been given to something else since.
    void remove(const NewFile& file) const;

private:
    const FolderOfNewFiles* opened();
    void tell(const char* what, const QString& why);

    QString m_path;
    std::optional<std::optional<FolderOfNewFiles>> m_folder;  // nothing until it is first needed
    bool m_told = false;
};

/// Starts one VLC for each camera that is active in the state, which records into a file made new in the folder.
/// The recording is announced when the first video has reached its file, unless `owner` has gone by then. A VLC that
/// is not there, cannot start, or ends with an error, says so in the log.
void recordCameras(ArmState state, AlarmFolder& folder, QObject* owner);

}  // namespace lumivesta
