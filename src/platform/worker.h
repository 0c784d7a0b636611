#pragma once

#include <QtGlobal>
#include <functional>

class QObject;
class QThread;

namespace lumivesta {

/// A thread for calls that can block. It starts with the first job, and runs the jobs one by one in their order.
/// A job works on its own copy of the data, and answers with a signal.
class Worker {
public:
    Worker() = default;
    /// Requests the thread's interruption and lets the jobs finish, but leaves behind one that hangs.
    ~Worker();
    Q_DISABLE_COPY_MOVE(Worker)

    void post(std::function<void()> job);

    /// Moves an object to the thread. From then on only jobs may use or delete it.
    void adopt(QObject* object);

private:
    QThread* thread();

    QThread* m_thread = nullptr;
    QObject* m_inbox = nullptr;
};

}  // namespace lumivesta
