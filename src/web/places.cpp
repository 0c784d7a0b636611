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
    struct Choice {
        HTTPClientSock1* connection = nullptr;
        int places = 0;
    } idle, busy;
    bool anyIdle = false;
    for (HTTPClientSock1* connection : m_connections) {
        if (connection == besides)
            continue;
        const bool isIdle = connection->isIdle();
        anyIdle = anyIdle || isIdle;
        const int places = m_held.value(connection->caller());
        Choice& choice = isIdle ? idle : busy;
        if (places >= atLeast && (!choice.connection || places > choice.places))
            choice = {connection, places};
    }
    return idle.connection ? idle.connection : anyIdle ? nullptr : busy.connection;
}

}  // namespace lumivesta
