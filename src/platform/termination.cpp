#include "platform/termination.h"

#include <QPointer>
#include <QSocketNotifier>
#include <csignal>
#include <sys/eventfd.h>

namespace lumivesta {

namespace {
int requests = -1;

void noteRequest(int)
{
    eventfd_write(requests, 1);
}

struct ExitHook {
    ~ExitHook()
    {
        if (owner)
            handler();
    }

    QPointer<QObject> owner;
    std::function<void()> handler;
};
}  // namespace

void onTerminationRequest(QObject* owner, std::function<void()> handler)
{
    requests = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    auto* notifier = new QSocketNotifier(requests, QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [handler = std::move(handler)] {
        eventfd_t count = 0;
        eventfd_read(requests, &count);
        handler();
    });
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        std::signal(number, noteRequest);
}

void onSuddenExit(QObject* owner, std::function<void()> handler)
{
    // exit() destroys the thread's objects before any static one, so the handler finds the program whole.
    thread_local ExitHook hook;
    hook.owner = owner;
    hook.handler = std::move(handler);
}

}  // namespace lumivesta
