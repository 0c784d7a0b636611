#pragma once

#include "platform/band_levels.h"
#include "platform/worker.h"

#include <QObject>

namespace lumivesta {

class Playback;

/// Plays the sound of one file at a time. Without a sound card the file still runs in time.
/// Every call returns at once, with the state that it asked for; the sound follows.
class MediaPlayer : public QObject {
    Q_OBJECT

public:
    MediaPlayer() = default;
    ~MediaPlayer() override;

    bool hasMovie() const { return m_playback != nullptr; }
    bool isPlaying() const { return m_playing; }

    /// Stops, and holds the file instead, ready to play. A file that turns out to be broken is let go again.
    void load(const QString& path);
    /// Stops and holds no file.
    void clear();

    void play();
    /// A pause: play() goes on from here.
    void stop();

    /// Says whether anyone needs the levels of the file that is held.
    void setMetering(bool on);
    /// What is heard at this moment, while metering.
    BandLevels levels() const { return m_levels; }

signals:
    void started();
    void stopped(bool atEnd);
    /// The player has taken or let go of a file.
    void movieChanged();

private:
    void halt(bool atEnd);
    void release();

    Worker m_worker;
    Playback* m_playback = nullptr;  // on the worker
    unsigned m_releases = 0;         // tells the news of the file that is held from late news of an earlier one
    bool m_playing = false;
    BandLevels m_levels{};
};

}  // namespace lumivesta
