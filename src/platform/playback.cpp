#include "platform/playback.h"

#include "platform/backend.h"

namespace lumivesta {

Playback::Playback() = default;

Playback::~Playback() = default;

void Playback::open(const QString& path)
{
    auto* const openPlayback = backendEntry<backends::OpenPlayback>(backends::Sound, backends::OpenPlaybackEntry);
    m_engine.reset(openPlayback ? openPlayback(path, *this) : nullptr);
    if (!m_engine)
        emit failed();
}

void Playback::play()
{
    if (m_engine)
        m_engine->play();
}

void Playback::pause()
{
    if (m_engine)
        m_engine->pause();
}

void Playback::setMetering(bool on)
{
    if (m_engine)
        m_engine->setMetering(on);
}

}  // namespace lumivesta
