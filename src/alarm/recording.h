#pragma once

#include "alarm/alarm_records.h"

#include <QDateTime>
#include <QDir>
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

/// The folder for videos and snapshots, which is made again, closed to others, if it has gone; one that is there keeps
/// its modes. Nothing when no file can be put there.
std::optional<QDir> writableRecordingsFolder();

/// The name of the camera's video or snapshot of one alarm, less the suffix.
QString recordingName(Camera camera, const QDateTime& alarmTime);

/// Starts one VLC for each camera that is active in the state. The recording is announced when the first video has
/// reached a file, unless `owner` has gone by then. A VLC that is not there, cannot start, or ends with an error, says
/// so in the log.
void recordCameras(ArmState state, QObject* owner);

}  // namespace lumivesta
