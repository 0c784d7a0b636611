#pragma once

#include "platform/backends/entries.h"

#include <QObject>
#include <memory>

namespace lumivesta {

/// The sound of one file. Each of its calls can wait for the disk or the sound server, so it lives on a worker.
class Playback : public QObject, private backends::PlaybackListener {
    Q_OBJECT

public:
    Playback();
    ~Playback() override;

    /// Loads the sound library on first use: a house without music does without its time and memory.
    void open(const QString& path);
    /// Goes on after a pause, and starts again after the end.
    void play();
    void pause();
    void setMetering(bool on);

signals:
    void ended();
    void failed();
    /// A hundred times a second while metering, at the moment at which that sound is heard.
    void heard(lumivesta::BandLevels levels);

private:
    void playbackEnded() override { emit ended(); }
    void playbackFailed() override { emit failed(); }
    void levelsHeard(BandLevels levels) override { emit heard(levels); }

    std::unique_ptr<backends::PlaybackEngine> m_engine;
};

}  // namespace lumivesta
