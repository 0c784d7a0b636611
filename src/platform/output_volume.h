#pragma once

#include "platform/backends/entries.h"
#include "platform/worker.h"

#include <QObject>
#include <memory>
#include <optional>

namespace lumivesta {

/// The volume of the computer's sound output. Nothing here waits for the sound server, and without one the volume
/// is merely remembered. The sound server's library is loaded only once somebody reads or sets the volume.
class OutputVolume {
public:
    enum class Mute { Off, On };

    OutputVolume();
    ~OutputVolume();
    Q_DISABLE_COPY_MOVE(OutputVolume)

    /// 0..1: what was set last, here or by anyone else.
    double volume();

    void setVolume(double fraction, Mute mute = Mute::Off);

    /// Starts following the sound server, so that a read a moment later finds its volume.
    void follow();

private:
    void take(backends::FollowVolume* follow);

    QObject m_context;  // of the news that the library is loaded
    std::unique_ptr<backends::VolumeControl> m_control;
    bool m_following = false;
    double m_volume = 0.5;
    std::optional<Mute> m_wantedMute;  // with m_volume: set while the library was still loading
    Worker m_loader;                   // last, so that it has ended before the rest goes
};

}  // namespace lumivesta
