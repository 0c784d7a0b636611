#include "platform/playback.h"

#include <QSocketNotifier>
#include <QUrl>
#include <cmath>
#include <gst/gst.h>

namespace lumivesta {

namespace {

constexpr int PlayAudioOnly = 0x2;

constexpr guint SpectrumLines = 257;  // a transform of 512 samples, about as long as the interval
constexpr guint64 SpectrumInterval = 10 * GST_MSECOND;
constexpr int SilentDecibels = -90;
constexpr double MiddleFromHertz = 300;
constexpr double HighFromHertz = 3000;

/// What the lines of a full-scale tone add up to, through the element's Hamming window.
constexpr double FullScalePower = 0.0993;

int sampleRateOf(GstElement* spectrum)
{
    int rate = 44100;
    if (GstCaps* caps = gst_pad_get_current_caps(GST_PAD(spectrum->sinkpads->data))) {
        gst_structure_get_int(gst_caps_get_structure(caps, 0), "rate", &rate);
        gst_caps_unref(caps);
    }
    return rate;
}

BandLevels bandsOf(const GValue* lines, int sampleRate)
{
    BandLevels bands{};
    for (guint line = 0; line < gst_value_list_get_size(lines); ++line) {
        const double hertz = line * (sampleRate / 2.0) / (SpectrumLines - 1);
        const double decibels = g_value_get_float(gst_value_list_get_value(lines, line));
        if (decibels > SilentDecibels)
            bands[hertz < MiddleFromHertz ? 0 : hertz < HighFromHertz ? 1 : 2] += std::pow(10, decibels / 10);
    }
    for (double& band : bands)
        band = std::sqrt(band / FullScalePower);
    return bands;
}

}  // namespace

Playback::Playback()
{
    m_nextReading.setSingleShot(true);
    m_nextReading.setTimerType(Qt::PreciseTimer);
    connect(&m_nextReading, &QTimer::timeout, this, &Playback::announceDueReadings);
}

Playback::~Playback()
{
    if (!m_pipeline)
        return;
    delete m_busWatch;
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    gst_object_unref(m_pipeline);
}

void Playback::open(const QString& path)
{
    // Not at start-up: loading the plug-ins costs time and memory that a house without music can do without.
    if (gst_init_check(nullptr, nullptr, nullptr))
        m_pipeline = gst_element_factory_make("playbin", nullptr);
    if (!m_pipeline)
        return emit failed();
    gst_object_ref_sink(m_pipeline);

    // Metering is on from the first buffer, which is decoded before anyone asks to play it.
    m_spectrum = gst_element_factory_make("spectrum", nullptr);
    if (m_spectrum)
        g_object_set(m_spectrum, "bands", SpectrumLines, "interval", SpectrumInterval, "threshold", SilentDecibels,
                     nullptr);
    g_object_set(m_pipeline, "uri", QUrl::fromLocalFile(path).toEncoded().constData(), "flags", PlayAudioOnly,
                 "audio-filter", m_spectrum, nullptr);
    watchBus();
    pause();
}

void Playback::play()
{
    if (!m_pipeline)
        return;
    if (std::exchange(m_atEnd, false))
        gst_element_seek_simple(m_pipeline, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, 0);
    gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
}

void Playback::pause()
{
    if (m_pipeline)
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
}

void Playback::setMetering(bool on)
{
    if (m_spectrum)
        g_object_set(m_spectrum, "post-messages", gboolean{on}, nullptr);
}

void Playback::watchBus()
{
    GstBus* bus = GST_ELEMENT_BUS(m_pipeline);
    GPollFD messages{};
    gst_bus_get_pollfd(bus, &messages);
    m_busWatch = new QSocketNotifier(messages.fd, QSocketNotifier::Read, this);
    connect(m_busWatch, &QSocketNotifier::activated, this, [this, bus] {
        while (GstMessage* message = gst_bus_pop(bus)) {
            handle(message);
            gst_message_unref(message);
        }
        announceDueReadings();
    });
}

void Playback::handle(GstMessage* message)
{
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        emit failed();
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        m_atEnd = true;
        m_readings.clear();
        pause();
        emit ended();
    } else if (gst_message_has_name(message, "spectrum")) {
        const GstStructure* fields = gst_message_get_structure(message);
        GstClockTime runningTime = 0;
        gst_structure_get_clock_time(fields, "running-time", &runningTime);
        m_readings.push_back({std::chrono::nanoseconds(runningTime),
                              bandsOf(gst_structure_get_value(fields, "magnitude"), sampleRateOf(m_spectrum))});
    }
}

void Playback::announceDueReadings()
{
    GstState state = GST_STATE_NULL;
    gst_element_get_state(m_pipeline, &state, nullptr, 0);
    if (state != GST_STATE_PLAYING)
        return;
    // The pipeline's clock is the sound output's, so it allows for that output's delay.
    const std::chrono::nanoseconds now(gst_element_get_current_running_time(m_pipeline));
    for (; !m_readings.empty() && m_readings.front().runningTime <= now; m_readings.pop_front())
        emit heard(m_readings.front().levels);
    if (!m_readings.empty())
        m_nextReading.start(std::chrono::ceil<std::chrono::milliseconds>(m_readings.front().runningTime - now));
}

}  // namespace lumivesta
