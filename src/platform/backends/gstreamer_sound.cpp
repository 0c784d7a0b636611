#include "platform/backends/entries.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <deque>
#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

namespace lumivesta::backends {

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

constexpr GstClockTime LongestProbe = 30 * GST_SECOND;

class GstPlayback final : public PlaybackEngine {
public:
    GstPlayback(GstElement* pipeline, const QString& path, PlaybackListener& listener);
    ~GstPlayback() override;
    Q_DISABLE_COPY_MOVE(GstPlayback)

    /// Watches the pipeline, whose filter is `spectrum` or none, and brings it to its first picture.
    void start(GstElement* spectrum);
    void play() override;
    void pause() override;
    void setMetering(bool on) override;

private:
    struct Reading {
        std::chrono::nanoseconds runningTime;
        BandLevels levels;
    };

    void watchBus();
    void handle(GstMessage* message);
    void logFailure(GstMessage* message) const;
    void announceDueReadings();

    PlaybackListener& m_listener;
    GstElement* m_pipeline;
    // Named by the log: the pipeline's own "current-uri" is empty for an error that comes before it has started.
    const QString m_path;
    GstElement* m_spectrum = nullptr;  // belongs to the pipeline
    QObject m_context;                 // of the notifier and the timer, on the thread of the playback
    QSocketNotifier* m_busWatch = nullptr;
    std::deque<Reading> m_readings;  // they are made ahead of the sound, by as much as the output buffers
    QTimer m_nextReading;
    bool m_atEnd = false;
    bool m_failed = false;  // a failure can bring more errors in its wake, but it is told once
};

GstPlayback::GstPlayback(GstElement* pipeline, const QString& path, PlaybackListener& listener)
    : m_listener(listener), m_pipeline(pipeline), m_path(path)
{
    gst_object_ref_sink(m_pipeline);
    m_nextReading.setSingleShot(true);
    m_nextReading.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_nextReading, &QTimer::timeout, &m_context, [this] { announceDueReadings(); });
}

GstPlayback::~GstPlayback()
{
    delete m_busWatch;
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    gst_object_unref(m_pipeline);
}

void GstPlayback::start(GstElement* spectrum)
{
    m_spectrum = spectrum;
    watchBus();
    pause();
}

void GstPlayback::play()
{
    if (std::exchange(m_atEnd, false))
        gst_element_seek_simple(m_pipeline, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, 0);
    gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
}

void GstPlayback::pause()
{
    gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
}

void GstPlayback::setMetering(bool on)
{
    if (m_spectrum)
        g_object_set(m_spectrum, "post-messages", gboolean{on}, nullptr);
}

void GstPlayback::watchBus()
{
    GstBus* bus = GST_ELEMENT_BUS(m_pipeline);
    GPollFD messages{};
    gst_bus_get_pollfd(bus, &messages);
    m_busWatch = new QSocketNotifier(messages.fd, QSocketNotifier::Read, &m_context);
    QObject::connect(m_busWatch, &QSocketNotifier::activated, &m_context, [this, bus] {
        while (GstMessage* message = gst_bus_pop(bus)) {
            handle(message);
            gst_message_unref(message);
        }
        announceDueReadings();
    });
}

void GstPlayback::handle(GstMessage* message)
{
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        if (!std::exchange(m_failed, true))
            logFailure(message);
        m_listener.playbackFailed();
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        m_atEnd = true;
        m_readings.clear();
        pause();
        m_listener.playbackEnded();
    } else if (gst_message_has_name(message, "spectrum")) {
        const GstStructure* fields = gst_message_get_structure(message);
        GstClockTime runningTime = 0;
        gst_structure_get_clock_time(fields, "running-time", &runningTime);
        m_readings.push_back({std::chrono::nanoseconds(runningTime),
                              bandsOf(gst_structure_get_value(fields, "magnitude"), sampleRateOf(m_spectrum))});
    }
}

/// Keeps the reason for whoever has to find out why a song did not play.
void GstPlayback::logFailure(GstMessage* message) const
{
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    qWarning("%s cannot be played: %s", qPrintable(m_path), error ? error->message : "an unknown error");
    if (error)
        g_error_free(error);
}

void GstPlayback::announceDueReadings()
{
    GstState state = GST_STATE_NULL;
    gst_element_get_state(m_pipeline, &state, nullptr, 0);
    if (state != GST_STATE_PLAYING)
        return;
    // The pipeline's clock is the sound output's, so it allows for that output's delay.
    const std::chrono::nanoseconds now(gst_element_get_current_running_time(m_pipeline));
    for (; !m_readings.empty() && m_readings.front().runningTime <= now; m_readings.pop_front())
        m_listener.levelsHeard(m_readings.front().levels);
    if (!m_readings.empty())
        m_nextReading.start(std::chrono::ceil<std::chrono::milliseconds>(m_readings.front().runningTime - now));
}

/// Zero for a file that is no movie. A decoder may be missing here, since it is a browser that shows the movie.
std::chrono::nanoseconds lengthOf(const GstDiscovererInfo* info)
{
    const GstDiscovererResult result = gst_discoverer_info_get_result(info);
    const GstClockTime length = gst_discoverer_info_get_duration(info);
    const bool opens = result == GST_DISCOVERER_OK || result == GST_DISCOVERER_MISSING_PLUGINS;
    return std::chrono::nanoseconds(opens && GST_CLOCK_TIME_IS_VALID(length) ? length : 0);
}

}  // namespace

LUMIVESTA_BACKEND_ENTRY PlaybackEngine* lumivesta_open_playback(const QString& path, PlaybackListener& listener)
{
    GError* error = nullptr;
    GstElement* pipeline =
        gst_init_check(nullptr, nullptr, &error) ? gst_element_factory_make("playbin", nullptr) : nullptr;
    if (!pipeline) {
        qWarning("No song can be played: %s", error ? error->message : "GStreamer has no playbin");
        if (error)
            g_error_free(error);
        return nullptr;
    }
    auto* playback = new GstPlayback(pipeline, path, listener);
    // Metering is on from the first buffer, which is decoded before anyone asks to play it.
    GstElement* spectrum = gst_element_factory_make("spectrum", nullptr);
    if (spectrum)
        g_object_set(spectrum, "bands", SpectrumLines, "interval", SpectrumInterval, "threshold", SilentDecibels,
                     nullptr);
    g_object_set(pipeline, "uri", QUrl::fromLocalFile(path).toEncoded().constData(), "flags", PlayAudioOnly,
                 "audio-filter", spectrum, nullptr);
    playback->start(spectrum);
    return playback;
}

LUMIVESTA_BACKEND_ENTRY qint64 lumivesta_movie_length(const QString& path)
{
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return 0;
    g_autoptr(GstDiscoverer) discoverer = gst_discoverer_new(LongestProbe, nullptr);
    if (!discoverer)
        return 0;
    g_autoptr(GstDiscovererInfo) info =
        gst_discoverer_discover_uri(discoverer, QUrl::fromLocalFile(path).toEncoded().constData(), nullptr);
    return info ? lengthOf(info).count() : 0;
}

}  // namespace lumivesta::backends
