#include "platform/backends/entries.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <pulse/pulseaudio.h>
#include <utility>

namespace lumivesta::backends {

namespace {

class PulseVolume final : public VolumeControl {
public:
    PulseVolume(pa_threaded_mainloop* loop, double remembered);
    ~PulseVolume() override;
    Q_DISABLE_COPY_MOVE(PulseVolume)

    double volume() const override { return m_volume; }
    void setVolume(double fraction, bool mute) override;

private:
    // These run under the lock of libpulse's own thread.
    void connectAfter(int seconds);
    void connectToServer();
    void disconnectFromServer();
    void synchronise();
    void sendWantedVolume(const pa_sink_info& sink);

    pa_threaded_mainloop* m_loop;
    pa_time_event* m_nextAttempt = nullptr;
    pa_context* m_context = nullptr;
    std::optional<double> m_wanted;
    bool m_wantedMute = false;
    int m_unconfirmed = 0;  // changes on their way to the server, whose reports are out of date until then
    std::atomic<double> m_volume;
};

constexpr int SecondsBetweenAttempts = 3;

void forget(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}

PulseVolume& owner(void* pointer)
{
    return *static_cast<PulseVolume*>(pointer);
}

PulseVolume::PulseVolume(pa_threaded_mainloop* loop, double remembered) : m_loop(loop), m_volume(remembered)
{
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
    const auto onTime = [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
        owner(self).connectToServer();
    };
    m_nextAttempt = api->time_new(api, nullptr, onTime, this);
    connectAfter(0);
    pa_threaded_mainloop_start(m_loop);
}

PulseVolume::~PulseVolume()
{
    pa_threaded_mainloop_stop(m_loop);
    disconnectFromServer();
    pa_threaded_mainloop_free(m_loop);
}

void PulseVolume::setVolume(double fraction, bool mute)
{
    pa_threaded_mainloop_lock(m_loop);
    m_wanted = std::clamp(fraction, 0.0, 1.0);
    m_wantedMute = mute;
    m_volume = *m_wanted;
    synchronise();
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseVolume::connectAfter(int seconds)
{
    timeval time{};
    pa_gettimeofday(&time)->tv_sec += seconds;
    pa_threaded_mainloop_get_api(m_loop)->time_restart(m_nextAttempt, &time);
}

void PulseVolume::disconnectFromServer()
{
    if (!m_context)
        return;
    pa_context_disconnect(m_context);
    pa_context_unref(std::exchange(m_context, nullptr));
    m_unconfirmed = 0;
}

void PulseVolume::connectToServer()
{
    disconnectFromServer();
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Lumivesta");
    if (!m_context)
        return;
    const auto onState = [](pa_context* context, void* self) {
        // The server can start later than this program, and be restarted.
        if (pa_context_get_state(context) == PA_CONTEXT_FAILED)
            owner(self).connectAfter(SecondsBetweenAttempts);
        if (pa_context_get_state(context) != PA_CONTEXT_READY)
            return;
        const auto changes =
            static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER);
        forget(pa_context_subscribe(context, changes, nullptr, nullptr));
        owner(self).synchronise();
    };
    const auto onChange = [](pa_context*, pa_subscription_event_type_t, uint32_t, void* self) {
        owner(self).synchronise();
    };
    pa_context_set_state_callback(m_context, onState, this);
    pa_context_set_subscribe_callback(m_context, onChange, this);
    pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
}

/// Gives the default output the volume that is wanted, or else takes over the one that it has.
void PulseVolume::synchronise()
{
    const auto onSink = [](pa_context*, const pa_sink_info* sink, int, void* pointer) {
        PulseVolume& self = owner(pointer);
        if (sink && self.m_wanted) {
            self.sendWantedVolume(*sink);
        } else if (sink && self.m_unconfirmed == 0) {
            // To the per cent, so that the server's rounding does not change what was just set.
            self.m_volume = std::min(std::round(100.0 * pa_cvolume_max(&sink->volume) / PA_VOLUME_NORM) / 100, 1.0);
        }
    };
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        forget(pa_context_get_sink_info_by_name(m_context, "@DEFAULT_SINK@", onSink, this));
}

void PulseVolume::sendWantedVolume(const pa_sink_info& sink)
{
    // Scaled, which keeps the balance between the channels.
    pa_cvolume volume = sink.volume;
    pa_cvolume_scale(&volume, static_cast<pa_volume_t>(std::lround(*m_wanted * PA_VOLUME_NORM)));
    m_wanted.reset();
    ++m_unconfirmed;
    const auto onConfirmed = [](pa_context*, int, void* self) { --owner(self).m_unconfirmed; };
    forget(pa_context_set_sink_volume_by_index(m_context, sink.index, &volume, onConfirmed, this));
    forget(pa_context_set_sink_mute_by_index(m_context, sink.index, m_wantedMute, nullptr, nullptr));
}

}  // namespace

LUMIVESTA_BACKEND_ENTRY VolumeControl* lumivesta_follow_volume(double remembered)
{
    // There is none without descriptors for its wake-up pipe.
    pa_threaded_mainloop* loop = pa_threaded_mainloop_new();
    return loop ? new PulseVolume(loop, remembered) : nullptr;
}

}  // namespace lumivesta::backends
