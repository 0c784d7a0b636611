#include "platform/media_player.h"

#include <QSocketNotifier>
#include <QUrl>
#include <gst/gst.h>

namespace lumivesta {

namespace {

constexpr int PlayAudioOnly = 0x2;

}  // namespace

MediaPlayer::~MediaPlayer()
{
    release();
}

void MediaPlayer::load(const QString& path)
{
    clear();
    // Not at start-up: loading the plug-ins costs time and memory that a house without music can do without.
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return;
    m_pipeline = gst_element_factory_make("playbin", nullptr);
    if (!m_pipeline)
        return;
    gst_object_ref_sink(m_pipeline);
    g_object_set(m_pipeline, "uri", QUrl::fromLocalFile(path).toEncoded().constData(), "flags", PlayAudioOnly, nullptr);

    GstBus* bus = GST_ELEMENT_BUS(m_pipeline);
    GPollFD messages{};
    gst_bus_get_pollfd(bus, &messages);
    auto* notifier = new QSocketNotifier(messages.fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, bus] {
        if (GstMessage* message = gst_bus_pop(bus)) {
            handle(message);
            gst_message_unref(message);
        }
    });
    m_busWatch = notifier;

    gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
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
    if (!m_pipeline)
        return;
    delete std::exchange(m_busWatch, nullptr);
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    gst_object_unref(std::exchange(m_pipeline, nullptr));
    m_atEnd = false;
}

void MediaPlayer::play()
{
    if (!hasMovie() || m_playing)
        return;
    if (std::exchange(m_atEnd, false))
        gst_element_seek_simple(m_pipeline, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, 0);
    gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
    m_playing = true;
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
    m_atEnd = atEnd;
    gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
    emit stopped(atEnd);
}

void MediaPlayer::handle(GstMessage* message)
{
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS)
        halt(true);
    else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
        clear();
}

}  // namespace lumivesta
