#include "web/places.h"

#include "web/connection.h"

#include <QSet>
#include <algorithm>
#include <utility>

namespace lumivesta {

void Places::append(HTTPClientSock1* connection)
{
    m_connections << connection;
    ++m_held[connection->caller()];
}

void Places::remove(HTTPClientSock1* connection, const QString& caller)
{
    if (!m_connections.removeOne(connection))
        return;
    if (const auto held = m_held.find(caller); --*held == 0)
        m_held.erase(held);
}

QList<HTTPClientSock1*> Places::takeAll()
{
    m_held.clear();
    return std::exchange(m_connections, {});
}

HTTPClientSock1* Places::givingWay(int atLeast, const HTTPClientSock1* besides) const
{
    return choose(atLeast, besides, false);
}

HTTPClientSock1* Places::givingWayOfNonPlayers(int atLeast) const
{
    return choose(atLeast, nullptr, true);
}

HTTPClientSock1* Places::givingWayOf(const QString& caller) const
{
    using enum HTTPClientSock1::Hold;
    const auto holding = [](HTTPClientSock1::Hold hold) {
        return [hold](const HTTPClientSock1& connection) { return connection.hold() == hold; };
    };
    if (HTTPClientSock1* idle = oldestOf(caller, holding(Idle)))
        return idle;
    return oldestOf(caller, holding(Stalled));
}

HTTPClientSock1* Places::answeredOf(const QString& caller) const
{
    return oldestOf(caller, &HTTPClientSock1::hasAnswered);
}

HTTPClientSock1* Places::oldestOf(const QString& caller, const std::function<bool(const HTTPClientSock1&)>& which) const
{
    if (!m_held.contains(caller))
        return nullptr;
    const auto found = std::ranges::find_if(m_connections, [&](const HTTPClientSock1* connection) {
        return connection->caller() == caller && which(*connection);
    });
    return found == m_connections.cend() ? nullptr : *found;
}

bool Places::plays(const QString& caller) const
{
    return m_held.contains(caller) && std::ranges::any_of(m_connections, [&](const HTTPClientSock1* connection) {
               return connection->caller() == caller && connection->plays();
           });
}

HTTPClientSock1* Places::choose(int atLeast, const HTTPClientSock1* besides, bool sparingPlayers) const
{
    // Most connections of a flood end here: nobody holds enough more than they.
    if (std::none_of(m_held.cbegin(), m_held.cend(), [&](int places) { return places >= atLeast; }))
        return nullptr;
    QSet<QString> players;
    for (const HTTPClientSock1* connection : m_connections) {
        if (sparingPlayers && connection->plays())
            players << connection->caller();
    }
    HTTPClientSock1* choice = nullptr;
    std::pair<int, HTTPClientSock1::Hold> best;  // the places held, as a negative count, then what closing costs
    for (HTTPClientSock1* connection : m_connections) {
        const int places = m_held.value(connection->caller());
        if (connection == besides || places < atLeast || players.contains(connection->caller()))
            continue;
        if (const auto cost = std::pair(-places, connection->hold()); !choice || cost < best) {
            choice = connection;
            best = cost;
        }
    }
    return choice;
}

}  // namespace lumivesta
