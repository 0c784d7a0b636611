#pragma once

#include <QProcess>
#include <QTimer>

namespace lumivesta {

/// Says English sentences one after the other through speech-dispatcher, and stays silent where there is none.
/// Its client library blocks while the service starts or hangs, so each sentence goes through a process of its own.
class Speech {
public:
    /// A sentence that has not ended within `patience` is given up, together with those that have grown stale behind
    /// it.
    explicit Speech(std::chrono::milliseconds patience = std::chrono::seconds(30));
    ~Speech();
    Q_DISABLE_COPY_MOVE(Speech)

    void say(const QString& sentence);

private:
    void sayNext();

    QStringList m_waiting;
    QTimer m_patience;
    QProcess* m_client = new QProcess;  // ends without a wait
};

}  // namespace lumivesta
