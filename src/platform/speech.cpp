#include "platform/speech.h"

#include "platform/processes.h"

#include <QStandardPaths>

namespace lumivesta {

Speech::Speech(std::chrono::milliseconds patience)
{
    m_patience.setSingleShot(true);
    m_patience.setInterval(patience);
    m_patience.callOnTimeout([this] {
        m_waiting.clear();
        m_client->kill();
    });
    QObject::connect(m_client, &QProcess::errorOccurred, m_client, [this](QProcess::ProcessError error) {
        // Where there is no speech-dispatcher, the program is silent by design.
        if (error == QProcess::FailedToStart && !QStandardPaths::findExecutable(m_client->program()).isEmpty())
            qWarning("A sentence was not spoken: spd-say could not be started: %s",
                     qPrintable(whyNotStarted(*m_client)));
    });
    // Queued, because a process that has failed to start is still tidying up.
    QObject::connect(
        m_client, &QProcess::stateChanged, m_client, [this] { sayNext(); }, Qt::QueuedConnection);
}

Speech::~Speech()
{
    endProcess(m_client);
}

void Speech::say(const QString& sentence)
{
    m_waiting << sentence;
    sayNext();
}

void Speech::sayNext()
{
    if (m_client->state() != QProcess::NotRunning)
        return;
    m_patience.stop();
    if (m_waiting.isEmpty())
        return;
    // At the default priority, any other program's speech would cut the sentence off.
    prepareProcess(
        *m_client, "spd-say",
        {"--wait", "--application-name=Lumivesta", "--language=en", "--priority=message", "--", m_waiting.takeFirst()});
    m_patience.start();
    m_client->start();
}

}  // namespace lumivesta
