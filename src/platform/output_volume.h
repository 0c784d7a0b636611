#pragma once

#include <QtGlobal>
#include <atomic>
#include <optional>

struct pa_context;
struct pa_sink_info;
struct pa_threaded_mainloop;
struct pa_time_event;

namespace lumivesta {

/// The volume of the computer's sound output. Nothing here waits for the sound server, and without one the volume
/// is merely remembered.
class OutputVolume {
public:
    enum class Mute { Off, On };

    OutputVolume();
    ~OutputVolume();
    Q_DISABLE_COPY_MOVE(OutputVolume)

    /// 0..1: what was set last, here or by anyone else.
    double volume() const { return m_volume; }

    void setVolume(double fraction, Mute mute = Mute::Off);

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
    Mute m_wantedMute = Mute::Off;
    int m_unconfirmed = 0;  // changes on their way to the server, whose reports are out of date until then
    std::atomic<double> m_volume = 0.5;
};

}  // namespace lumivesta
