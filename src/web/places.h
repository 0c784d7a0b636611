#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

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
    /// places, `besides` apart. First whose: whoever holds the most, since a crowd rather than the owner whose movie
    /// plays should make room; of equals, the one that loses least by it. Then which of his: an idle one, else one
    /// whose peer has stopped taking its answer, else his oldest. What one caller's connections are doing spares no
    /// other caller's: a crowd can put all of its own in any state (by reading nothing, say), and one idle place
    /// held elsewhere would then keep everyone out.
    HTTPClientSock1* givingWay(int atLeast, const HTTPClientSock1* besides = nullptr) const;
    /// The same, of the callers that play no song or movie.
    HTTPClientSock1* givingWayOfNonPlayers(int atLeast) const;

    /// Of the caller's connections, the one that gives way to his next: an idle one, else one whose peer has stopped
    /// taking its answer, the oldest first; none that is busy.
    HTTPClientSock1* givingWayOf(const QString& caller) const;
    /// The caller's oldest connection whose answer has gone out whole, or that has ended.
    HTTPClientSock1* answeredOf(const QString& caller) const;

    /// Whether one of the caller's connections plays a song or a movie (see HTTPClientSock1::plays).
    bool plays(const QString& caller) const;

private:
    HTTPClientSock1* choose(int atLeast, const HTTPClientSock1* besides, bool sparingPlayers) const;
    HTTPClientSock1* oldestOf(const QString& caller, const std::function<bool(const HTTPClientSock1&)>& which) const;

    QList<HTTPClientSock1*> m_connections;
    QHash<QString, int> m_held;
};

}  // namespace lumivesta
