#include "platform/process_activity.h"

#include <QDBusConnection>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>

namespace lumivesta {

ProcessActivity::ProcessActivity(Kind kind, const QString& reason) : m_reason(reason)
{
    auto call = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                               "org.freedesktop.login1.Manager", "Inhibit");
    call << QString(kind == Kind::Critical ? "idle:sleep" : "idle") << QString("Lumivesta") << reason
         << QString("block");
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
        if (reply.isValid())
            m_inhibitor = std::make_unique<QDBusUnixFileDescriptor>(reply.value());
    });
}

ProcessActivity::~ProcessActivity() = default;

}  // namespace lumivesta
