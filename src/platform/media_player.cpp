#include "platform/media_player.h"

#include "platform/playback.h"

namespace lumivesta {

MediaPlayer::~MediaPlayer()
{
    release();
}

void MediaPlayer::load(const QString& path)
{
    clear();
    m_playback = new Playback;
    const auto follow = [this](auto signal, auto reaction) {
        connect(m_playback, signal, this, [this, reaction, releases = m_releases](auto... news) {
            if (releases == m_releases)
                reaction(news...);
        });
    };
    follow(&Playback::ended, [this] { halt(true); });
    follow(&Playback::failed, [this] { clear(); });
    follow(&Playback::heard, [this](BandLevels levels) { m_levels = levels; });
    m_worker.adopt(m_playback);
    m_worker.post([playback = m_playback, path] { playback->open(path); });
    emit movieChanged();
}

void MediaPlayer::clear()
{
    if (!hasMovie())
        return;
    stop();
    release();
    emit movieChanged();
}

void MediaPlayer::release()
{
    if (!hasMovie())
        return;
    m_worker.post([playback = std::exchange(m_playback, nullptr)] { delete playback; });
    ++m_releases;
}

void MediaPlayer::play()
{
    if (!hasMovie() || m_playing)
        return;
    m_worker.post([playback = m_playback] { playback->play(); });
    m_playing = true;
    m_levels = {};
    emit started();
}

void MediaPlayer::stop()
{
    halt(false);
}

void MediaPlayer::halt(bool atEnd)
{
    if (!std::exchange(m_playing, false))
        return;
    m_worker.post([playback = m_playback] { playback->pause(); });
    emit stopped(atEnd);
}

void MediaPlayer::setMetering(bool on)
{
    if (hasMovie())
        m_worker.post([playback = m_playback, on] { playback->setMetering(on); });
}

}  // namespace lumivesta
