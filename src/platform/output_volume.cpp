#include "platform/output_volume.h"

#include <algorithm>
#include <cmath>
#include <pulse/pulseaudio.h>
#include <utility>

namespace lumivesta {

namespace {

void forget(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}

OutputVolume& owner(void* pointer)
{
    return *static_cast<OutputVolume*>(pointer);
}

}  // namespace

OutputVolume::OutputVolume() : m_loop(pa_threaded_mainloop_new())
{
    connectToServer();
    pa_threaded_mainloop_start(m_loop);
}

OutputVolume::~OutputVolume()
{
    pa_threaded_mainloop_stop(m_loop);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    pa_threaded_mainloop_free(m_loop);
}

void OutputVolume::setVolume(double fraction)
{
    pa_threaded_mainloop_lock(m_loop);
    m_wanted = std::clamp(fraction, 0.0, 1.0);
    m_volume = *m_wanted;
    // The server may have been started, or restarted, since.
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
        connectToServer();
    synchronise();
    pa_threaded_mainloop_unlock(m_loop);
}

void OutputVolume::connectToServer()
{
    if (m_context)
        pa_context_unref(m_context);
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Lumivesta");
    const auto onState = [](pa_context* context, void* self) {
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
void OutputVolume::synchronise()
{
    const auto onSink = [](pa_context* context, const pa_sink_info* sink, int, void* pointer) {
        if (!sink)
            return;
        OutputVolume& self = owner(pointer);
        const std::optional<double> wanted = std::exchange(self.m_wanted, std::nullopt);
        if (!wanted) {
            // To the per cent, so that the server's rounding does not change what was just set.
            self.m_volume = std::min(std::round(100.0 * pa_cvolume_max(&sink->volume) / PA_VOLUME_NORM) / 100, 1.0);
            return;
        }
        pa_cvolume volume = sink->volume;
        pa_cvolume_scale(&volume, static_cast<pa_volume_t>(std::lround(*wanted * PA_VOLUME_NORM)));
        forget(pa_context_set_sink_volume_by_index(context, sink->index, &volume, nullptr, nullptr));
        forget(pa_context_set_sink_mute_by_index(context, sink->index, 0, nullptr, nullptr));
    };
    if (pa_context_get_state(m_context) == PA_CONTEXT_READY)
        forget(pa_context_get_sink_info_by_name(m_context, "@DEFAULT_SINK@", onSink, this));
}

}  // namespace lumivesta
