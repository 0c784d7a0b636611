#pragma once

#include <QObject>

namespace lumivesta {

/// Announces a service of this computer by DNS-SD for as long as this object lives, whenever Avahi is running.
class ServiceAnnouncement : public QObject {
public:
    ServiceAnnouncement(QString name, QString type, quint16 port);
    ~ServiceAnnouncement() override;

private:
    void requestGroup();
    void publish(const QString& group);

    QString m_name;
    QString m_type;
    quint16 m_port;
    QString m_group;  // the object path of our entry in Avahi
};

}  // namespace lumivesta
