#include "platform/worker.h"

#include <QThread>

namespace lumivesta {

Worker::~Worker()
{
    if (!m_thread)
        return;
    m_thread->requestInterruption();
    post([] { QThread::currentThread()->quit(); });
    if (!m_thread->wait(QDeadlineTimer(std::chrono::seconds(5))))
        return;
    delete m_inbox;
    delete m_thread;
}

void Worker::post(std::function<void()> job)
{
    thread();
    QMetaObject::invokeMethod(m_inbox, std::move(job), Qt::QueuedConnection);
}

void Worker::adopt(QObject* object)
{
    object->moveToThread(thread());
}

QThread* Worker::thread()
{
    if (!m_thread) {
        m_thread = new QThread;
        m_inbox = new QObject;
        m_inbox->moveToThread(m_thread);
        m_thread->start();
    }
    return m_thread;
}

}  // namespace lumivesta
