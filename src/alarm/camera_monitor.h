#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

namespace lumivesta {

/// The job that probes every camera, and mails a sabotage notice when the number of silent ones has changed.
class CaMonitorThread : public QObject {
public:
    /// Returns at once, and does nothing during a run.
    void Run();
    bool isRunning() const { return m_running; }

private:
    void report();

    bool m_running = false;
    QStringList m_offline;
    QSet<QString> m_silent;  // the cameras, as the log names them, that gave no sign of life at the last check
    qsizetype LastSabotagedCount = 0;  // so a first run that finds all cameras alive mails nothing
};

inline namespace LumivestaLightModule {
inline CaMonitorThread* MyCaMonitorThread = nullptr;
}

}  // namespace lumivesta
