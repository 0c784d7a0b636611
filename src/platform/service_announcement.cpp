#include "platform/service_announcement.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QPointer>

namespace lumivesta {

namespace {

constexpr const char* Avahi = "org.freedesktop.Avahi";
constexpr int AnyInterface = -1;
constexpr int AnyProtocol = -1;
constexpr int LongestLabel = 63;

void tellGroup(const QString& group, const char* method, const QVariantList& arguments = {})
{
    if (group.isEmpty())
        return;
    auto call = QDBusMessage::createMethodCall(Avahi, group, "org.freedesktop.Avahi.EntryGroup", method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    QDBusConnection::systemBus().send(call);
}

}  // namespace

ServiceAnnouncement::ServiceAnnouncement(QString name, QString type, quint16 port)
    : m_name(std::move(name)), m_type(std::move(type)), m_port(port)
{
    if (!QDBusConnection::systemBus().isConnected())
        return;
    while (m_name.toUtf8().size() > LongestLabel)
        m_name.chop(1);
    qDBusRegisterMetaType<QByteArrayList>();

    // Avahi forgets its entries when it restarts, and gives their paths to others.
    auto* daemon =
        new QDBusServiceWatcher(Avahi, QDBusConnection::systemBus(), QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(daemon, &QDBusServiceWatcher::serviceUnregistered, this, [this] { m_group.clear(); });
    connect(daemon, &QDBusServiceWatcher::serviceRegistered, this, &ServiceAnnouncement::requestGroup);
    requestGroup();
}

ServiceAnnouncement::~ServiceAnnouncement()
{
    tellGroup(m_group, "Free");
}

void ServiceAnnouncement::requestGroup()
{
    const auto call = QDBusMessage::createMethodCall(Avahi, "/", "org.freedesktop.Avahi.Server", "EntryGroupNew");
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call), qApp);
    connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [self = QPointer(this), watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (!reply.isValid())
            return;
        if (self && self->m_group.isEmpty())
            self->publish(reply.value().path());
        else
            tellGroup(reply.value().path(), "Free");
    });
}

void ServiceAnnouncement::publish(const QString& group)
{
    m_group = group;
    const uint flags = 0;
    const QString ownHost("");
    tellGroup(group, "AddService",
              {AnyInterface, AnyProtocol, flags, m_name, m_type, QString("local."), ownHost,
               QVariant::fromValue(m_port), QVariant::fromValue(QByteArrayList())});
    tellGroup(group, "Commit");
}

}  // namespace lumivesta
