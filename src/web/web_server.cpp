#include "web/web_server.h"

#include "alarm/alarm_records.h"
#include "core/numbers.h"
#include "core/prefs.h"
#include "media/player.h"
#include "web/connection.h"

#include <QHash>
#include <QNetworkProxy>
#include <algorithm>

namespace lumivesta {

namespace {

using namespace std::chrono_literals;

constexpr int MaximumSocketsConnected = 100;
constexpr int SparePlacesForCameras = 10;
constexpr int MostWaiting = 100;
/// Of the places served, and apart of those waiting, that one caller may hold: enough for a browser that loads a
/// page with its pictures, far from all.
constexpr int FairShare = 16;

QHash<QString, int> placesHeld(const QList<HTTPClientSock1*>& connections)
{
    QHash<QString, int> held;
    for (const HTTPClientSock1* connection : connections)
        ++held[connection->caller()];
    return held;
}

int placesHeld(const QList<HTTPClientSock1*>& connections, const QString& caller)
{
    return static_cast<int>(std::ranges::count(connections, caller, &HTTPClientSock1::caller));
}

/// What gives way once every place of the list is held, of the connections of callers that hold at least
/// `atLeast` places. An idle one goes first: of the callers that have one, that of whoever holds the most (the
/// oldest of equals), since a crowd rather than the owner whose movie has played longest should make room. One
/// that is making or sending an answer goes only when no connection of the list is idle, whoever holds it: an idle
/// one leaves within seconds, so the newcomer waits for it rather than stop a movie. Many addresses with one idle
/// place each thus never close the owner's movie, whatever else he holds. One pass, as it runs for every connection
/// of a flood.
HTTPClientSock1* givingWay(const QList<HTTPClientSock1*>& connections, const QHash<QString, int>& held, int atLeast)
{
    struct Choice {
        HTTPClientSock1* connection = nullptr;
        int places = 0;
    } idle, busy;
    bool anyIdle = false;
    for (HTTPClientSock1* connection : connections) {
        const bool isIdle = connection->isIdle();
        anyIdle = anyIdle || isIdle;
        const int places = held.value(connection->caller());
        Choice& choice = isIdle ? idle : busy;
        if (places >= atLeast && (!choice.connection || places > choice.places))
            choice = {connection, places};
    }
    return idle.connection ? idle.connection : anyIdle ? nullptr : busy.connection;
}

/// With every place of the list held, what gives way to a caller: a connection of one that holds at least two
/// places more, so that many addresses together cannot keep out one that holds fewer. With one more only, the two
/// would take each other's place in turn.
HTTPClientSock1* crowdingOut(const QList<HTTPClientSock1*>& connections, const QString& caller)
{
    const QHash<QString, int> held = placesHeld(connections);
    return givingWay(connections, held, held.value(caller) + 2);
}

}  // namespace

HTTPServerSock1::HTTPServerSock1()
{
    setProxy(QNetworkProxy::NoProxy);
    setListenBacklogSize(MaximumSocketsConnected);
    // Qt stops accepting after any failure, even one that passes.
    connect(this, &QTcpServer::acceptError, this, [this] {
        QTimer::singleShot(1s, this, [this] {
            if (isListening())
                resumeAccepting();
        });
    });
}

HTTPServerSock1::~HTTPServerSock1()
{
    StopListening();
}

void HTTPServerSock1::Listen(quint16 port)
{
    if (listen(QHostAddress::Any, port))
        MyBonjourRegister.emplace("Lumivesta@" + QSysInfo::machineHostName(), "_http._tcp", serverPort());
}

void HTTPServerSock1::StopListening()
{
    MyBonjourRegister.reset();
    close();
    qDeleteAll(std::exchange(m_waiting, {}));
    qDeleteAll(std::exchange(m_served, {}));
}

/// Anyone can take places without a login, and nobody may take them all: each caller (an IPv6 one by its /64) is
/// served on at most its share of the places, and waits on at most its share of the waiting ones; beyond that its
/// connections are closed at once. Once every place is held, a caller that holds fewer takes one from whoever holds
/// more, an idle one first (see givingWay), so that several addresses together do not keep out another. The alarm must
/// not be silenced either, so a camera never waits (see serveCamera).
void HTTPServerSock1::incomingConnection(qintptr descriptor)
{
    // The remote's pages show the computer's volume, which is then known by the time that a page is asked for.
    if (SystemVolume)
        SystemVolume->follow();
    auto* connection = new HTTPClientSock1(static_cast<int>(descriptor), this);
    const QString& caller = connection->caller();
    const bool full = m_served.size() >= MaximumSocketsConnected;
    if (!full && placesHeld(m_served, caller) < FairShare) {
        serve(connection);
    } else if (cameraAt(connection->peerAddress())) {
        serveCamera(connection);
    } else if (HTTPClientSock1* crowding = full ? crowdingOut(m_served, caller) : nullptr) {
        // Served first, so that the place freed is not handed to one that waits.
        serve(connection);
        delete crowding;
    } else if (m_waiting.size() < MostWaiting && placesHeld(m_waiting, caller) < FairShare) {
        m_waiting << connection;
    } else if (HTTPClientSock1* waiting = m_waiting.size() >= MostWaiting ? crowdingOut(m_waiting, caller) : nullptr) {
        m_waiting.removeOne(waiting);
        delete waiting;
        m_waiting << connection;
    } else {
        delete connection;
    }
}

/// A camera keeps to its share too, since anyone can take a camera's address: past it, the camera's own oldest
/// connection gives way. Otherwise it takes a spare place or, when even those are held, the place of another
/// connection, chosen as for anyone but with no need to hold fewer: the alarm always gets in.
void HTTPServerSock1::serveCamera(HTTPClientSock1* connection)
{
    serve(connection);
    if (placesHeld(m_served, connection->caller()) > FairShare)
        delete *std::ranges::find(m_served, connection->caller(), &HTTPClientSock1::caller);
    else if (m_served.size() > MaximumSocketsConnected + SparePlacesForCameras)
        delete givingWay(m_served.first(m_served.size() - 1), placesHeld(m_served), 0);
}

void HTTPServerSock1::serve(HTTPClientSock1* connection)
{
    m_served << connection;
    connect(connection, &QObject::destroyed, this, [this, connection] {
        m_served.removeOne(connection);
        if (HTTPClientSock1* next = m_served.size() < MaximumSocketsConnected ? nextWaiting() : nullptr) {
            m_waiting.removeOne(next);
            serve(next);
        }
    });
    connection->begin();
}

/// Of the callers below their share, one that holds the fewest places, and of its connections the one that has
/// waited longest: nobody waits behind a crowd.
HTTPClientSock1* HTTPServerSock1::nextWaiting() const
{
    const QHash<QString, int> held = placesHeld(m_served);
    HTTPClientSock1* next = nullptr;
    for (HTTPClientSock1* waiting : m_waiting) {
        const int places = held.value(waiting->caller());
        if (places < FairShare && (!next || places < held.value(next->caller())))
            next = waiting;
    }
    return next;
}

void StartWebInterface()
{
    const int port = toInteger(prefs::number("port"));
    if (!LumivestaRemoteServer->isListening() && prefs::isReadable() && std::in_range<quint16>(port))
        LumivestaRemoteServer->Listen(port);
}

void StopWebInterface()
{
    LumivestaRemoteServer->StopListening();
}

}  // namespace lumivesta
