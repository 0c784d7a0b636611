#include "web/places.h"

#include "web/connection.h"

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
    // Most connections of a flood end here: nobody holds enough more than they.
    if (std::none_of(m_held.cbegin(), m_held.cend(), [&](int places) { return places >= atLeast; }))
        return nullptr;
    HTTPClientSock1* choice = nullptr;
    std::pair<int, HTTPClientSock1::Hold> best;  // the places held, as a negative count, then what closing costs
    for (HTTPClientSock1* connection : m_connections) {
        const int places = m_held.value(connection->caller());
        if (connection == besides || places < atLeast)
            continue;
        if (const auto cost = std::pair(-places, connection->hold()); !choice || cost < best) {
            choice = connection;
            best = cost;
        }
    }
    return choice;
}

}  // namespace lumivesta
