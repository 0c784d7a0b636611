#include "platform/output_volume.h"

#include "platform/backend.h"

#include <algorithm>

namespace lumivesta {

OutputVolume::OutputVolume() = default;

OutputVolume::~OutputVolume() = default;

double OutputVolume::volume()
{
    follow();
    return m_control ? m_control->volume() : m_volume;
}

void OutputVolume::setVolume(double fraction, Mute mute)
{
    follow();
    if (m_control)
        return m_control->setVolume(fraction, mute == Mute::On);
    m_volume = std::clamp(fraction, 0.0, 1.0);
    m_wantedMute = mute;
}

void OutputVolume::follow()
{
    if (std::exchange(m_following, true))
        return;
    // Loading from a cold disk can take a while, so it happens on the worker.
    m_loader.post([this] {
        auto* follow = backendEntry<backends::FollowVolume>(backends::SoundServer, backends::FollowVolumeEntry);
        QMetaObject::invokeMethod(&m_context, [this, follow] { take(follow); });
    });
}

void OutputVolume::take(backends::FollowVolume* follow)
{
    m_control.reset(follow ? follow(m_volume) : nullptr);
    if (!m_control) {
        // Out of descriptors, say, or without the library: the next read or change tries again.
        m_following = false;
        return;
    }
    if (const std::optional<Mute> mute = std::exchange(m_wantedMute, std::nullopt))
        m_control->setVolume(m_volume, *mute == Mute::On);
}

}  // namespace lumivesta
