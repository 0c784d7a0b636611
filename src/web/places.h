#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace lumivesta {

class HTTPClientSock1;

/// Connections, the oldest first, with how many of them each caller holds, kept as they come and go: the listener
/// weighs every connection of a flood against them, and must not count them all again for each.
class Places {
public:
    void append(HTTPClientSock1* connection);
    /// Takes the caller, since a connection that is being destroyed can no longer tell it.
    void remove(HTTPClientSock1* connection, const QString& caller);
    QList<HTTPClientSock1*> takeAll();

    qsizetype size() const { return m_connections.size(); }
    int heldBy(const QString& caller) const { return m_held.value(caller); }
    const QList<HTTPClientSock1*>& connections() const { return m_connections; }

    /// What gives way, once every place is held, of the connections of callers that hold at least `atLeast`
    /// places, `besides` apart. An idle one goes first: of the callers that have one, that of whoever holds the
    /// most (the oldest of equals), since a crowd rather than the owner whose movie has played longest should make
    /// room. One that is making or sending an answer goes only when no connection is idle, whoever holds it: an idle
    /// one leaves within seconds, and the newcomer can wait for that rather than stop a movie. So addresses that
    /// hold one idle place each never close the owner's movie, whatever else he holds.
    HTTPClientSock1* givingWay(int atLeast, const HTTPClientSock1* besides = nullptr) const;

private:
    QList<HTTPClientSock1*> m_connections;
    QHash<QString, int> m_held;
};

}  // namespace lumivesta
