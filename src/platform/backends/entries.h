#pragma once

#include "platform/band_levels.h"
#include "platform/mail.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <stop_token>

// What the program and its loaded libraries (see platform/backend.h) say to each other. Only virtual calls and the
// entry points cross, so that a library needs no symbol of the executable.

#define LUMIVESTA_BACKEND_ENTRY extern "C" __attribute__((visibility("default")))

namespace lumivesta::backends {

// libcurl, for mail.

inline constexpr const char* Mailer = "curl";

/// Ends a transfer at its deadline, or when nobody waits for it any more.
struct MailLimit {
    QDeadlineTimer deadline;
    std::stop_token stop;
    std::chrono::milliseconds length{};  ///< of the time to the deadline, for the log
};

/// Blocks until the server has taken the mail, for at least one recipient, or not.
using DeliverMail = bool(const Mail& mail, const QDateTime& date, const MailLimit& limit);
inline constexpr const char* DeliverMailEntry = "lumivesta_deliver_mail";

// GStreamer, for songs and movies.

inline constexpr const char* Sound = "gstreamer";

/// Hears from a playback on the thread that opened it.
class PlaybackListener {
public:
    virtual void playbackEnded() = 0;
    virtual void playbackFailed() = 0;
    /// A hundred times a second while metering, at the moment at which that sound is heard.
    virtual void levelsHeard(BandLevels levels) = 0;

protected:
    ~PlaybackListener() = default;
};

/// The pipeline of one file, paused at its start. Its calls can wait for the disk or the sound server.
class PlaybackEngine {
public:
    virtual ~PlaybackEngine() = default;
    /// Goes on after a pause, and starts again after the end.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void setMetering(bool on) = 0;
};

/// nullptr when there is no pipeline to be had; `listener` outlives the playback.
using OpenPlayback = PlaybackEngine*(const QString& path, PlaybackListener& listener);
inline constexpr const char* OpenPlaybackEntry = "lumivesta_open_playback";

/// The length of a movie in nanoseconds, or 0 for a file that is none. Can take seconds.
using MovieLength = qint64(const QString& path);
inline constexpr const char* MovieLengthEntry = "lumivesta_movie_length";

// libpulse, for the volume of the computer's sound output.

inline constexpr const char* SoundServer = "pulse";

/// Follows the sound server on a thread of its own, connects when it comes, and again when it returns. Without one
/// the volume is merely remembered. No call waits for the server.
class VolumeControl {
public:
    virtual ~VolumeControl() = default;
    /// 0..1: what was set last, here or by anyone else.
    virtual double volume() const = 0;
    virtual void setVolume(double fraction, bool mute) = 0;
};

/// Nothing when it cannot follow the server now, for want of descriptors say.
using FollowVolume = VolumeControl*(double remembered);
inline constexpr const char* FollowVolumeEntry = "lumivesta_follow_volume";

}  // namespace lumivesta::backends
