#include "web/web_server.h"

#include "alarm/alarm_records.h"
#include "core/numbers.h"
#include "core/prefs.h"
#include "media/player.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/stream_socket.h"
#include "web/connection.h"
#include "web/login_guard.h"

#include <algorithm>

namespace lumivesta {

namespace {

constexpr int MaximumSocketsConnected = 100;
constexpr int SparePlacesForCameras = 10;
constexpr int MostWaiting = 100;
/// Of the places served, and apart of those waiting, that one caller may hold: enough for a browser that loads a
/// page with its pictures, far from all.
constexpr int FairShare = 16;

/// With every place of the list held, what gives way to a caller: a connection of one that holds at least two
/// places more, so that many addresses together cannot keep out one that holds fewer. With one more only, the two
/// would take each other's place in turn.
HTTPClientSock1* crowdingOut(const Places& places, const QString& caller)
{
    return places.givingWay(places.heldBy(caller) + 2);
}

/// The same for a place served, where a caller first takes the place of one of his own whose answer has gone out
/// whole, which waits only for the peer to close it: a browser asks its next page before it closes the connection of
/// the last. A caller who plays a song or a movie also takes one from whoever holds one more and plays nothing, so
/// that a phone whose movie holds a place still gets its pages beside fifty addresses that hold two each. The two
/// cannot take each other's place in turn, since the one who gave way plays nothing, and a player takes no place from
/// another player this way. Only a login lets a caller play.
HTTPClientSock1* crowdingOutOfServed(const Places& places, const QString& caller)
{
    if (HTTPClientSock1* answered = places.answeredOf(caller))
        return answered;
    if (HTTPClientSock1* crowding = crowdingOut(places, caller))
        return crowding;
    return places.plays(caller) ? places.givingWayOfNonPlayers(places.heldBy(caller) + 1) : nullptr;
}

}  // namespace

HTTPServerSock1::HTTPServerSock1()
{
    m_loginsSlowedDown.setSingleShot(true);
    m_loginsSlowedDown.setTimerType(Qt::PreciseTimer);
    connect(&m_loginsSlowedDown, &QTimer::timeout, this, [] { loginGuard().settle(Clock::monotonic()); });
    loginGuard().whenSlowingDownEnds([this](std::chrono::microseconds ends) {
        m_loginsSlowedDown.start(std::chrono::ceil<std::chrono::milliseconds>(
            std::max(ends - Clock::monotonic(), std::chrono::microseconds{})));
    });
}

HTTPServerSock1::~HTTPServerSock1()
{
    loginGuard().whenSlowingDownEnds({});
    StopListening();
}

void HTTPServerSock1::Listen(quint16 port)
{
    if (m_listener.listen(port))
        MyBonjourRegister.emplace("Lumivesta@" + QSysInfo::machineHostName(), "_http._tcp", serverPort());
}

void HTTPServerSock1::StopListening()
{
    MyBonjourRegister.reset();
    m_listener.close();
    qDeleteAll(m_waiting.takeAll());
    qDeleteAll(m_served.takeAll());
}

/// Anyone can take places without a login, and nobody may take them all: each caller (an IPv6 one by its /64) is
/// served on at most its share of the places, and waits on at most its share of the waiting ones; beyond that its
/// connections are closed at once. A connection whose answer has gone out whole only waits for its peer to close it,
/// which a browser or a load tool does as it opens the next: at his share, a caller's new connection takes its place
/// rather than being counted against it. Once every place is held, a caller that holds fewer takes one from whoever
/// holds the most (see Places::givingWay), so that several addresses together do not keep out another. The alarm must
/// not be silenced either, so a camera never waits (see serveCamera), nor while the program has no descriptor to spare
/// (see takeWithoutRoom).
void HTTPServerSock1::incomingConnection(int descriptor, bool spare)
{
    // The remote's pages show the computer's volume, which is then known by the time that a page is asked for.
    if (SystemVolume)
        SystemVolume->follow();
    if (!spare)
        return takeWithoutRoom(descriptor);
    HTTPClientSock1* connection = newConnection(descriptor);
    const QString& caller = connection->caller();
    const bool full = m_served.size() >= MaximumSocketsConnected;
    if (!full && m_served.heldBy(caller) < FairShare) {
        serve(connection);
    } else if (cameraAt(connection->peerAddress())) {
        serveCamera(connection);
    } else if (HTTPClientSock1* crowding = full ? crowdingOutOfServed(m_served, caller) : m_served.answeredOf(caller)) {
        // Served first, so that the place freed is not handed to one that waits.
        serve(connection);
        delete crowding;
    } else if (m_waiting.size() < MostWaiting && m_waiting.heldBy(caller) < FairShare) {
        wait(connection);
    } else if (HTTPClientSock1* waiting = m_waiting.size() >= MostWaiting ? crowdingOut(m_waiting, caller) : nullptr) {
        delete waiting;
        wait(connection);
    } else {
        delete connection;
    }
}

/// A camera keeps to its share too, since anyone can take a camera's address: past it, one of the camera's own
/// connections gives way, chosen as any other (nobody else holds more than the share). Otherwise it takes a spare
/// place or, when even those are held, the place of another connection, chosen as for anyone but with no need to
/// hold fewer: the alarm always gets in.
void HTTPServerSock1::serveCamera(HTTPClientSock1* connection)
{
    serve(connection);
    if (m_served.heldBy(connection->caller()) > FairShare) {
        catchUp(connection->caller());
        delete m_served.givingWay(FairShare + 1, connection);
    } else if (m_served.size() > MaximumSocketsConnected + SparePlacesForCameras) {
        delete m_served.givingWay(0, connection);
    }
}

/// Before one of the caller's connections gives way to his next, each reads what has come: the listener may take the
/// next in the same turn of the main loop as a call whose request lies unread, which then counts as busy.
void HTTPServerSock1::catchUp(const QString& caller)
{
    if (m_served.heldBy(caller) == 0)
        return;
    for (HTTPClientSock1* connection : m_served.connections()) {
        if (connection->caller() == caller)
            connection->catchUp();
    }
}

/// With no descriptor to spare, the program holds no more connections than it did: a camera's takes the place of
/// another, first one of its own address's that is idle or stalled (see Places::givingWayOf), else one that waits,
/// else one served as for anyone; and it moves into the number that the other freed. Anyone else's is closed at once.
/// So a crowd from cameras' addresses cannot grow into the reserve, and a real camera's call is still answered, even
/// when that crowd's next connections come before the program has read it.
void HTTPServerSock1::takeWithoutRoom(int descriptor)
{
    OwnDescriptor taken(descriptor);
    const QString address = peerAddressOf(descriptor);
    if (!cameraAt(address))
        return;
    const QString caller = callerForPlaces(address);
    catchUp(caller);
    HTTPClientSock1* givingWay = m_served.givingWayOf(caller);
    if (!givingWay)
        givingWay = m_waiting.givingWay(0);
    if (!givingWay)
        givingWay = m_served.givingWay(0);
    delete givingWay;
    serveCamera(newConnection(movedDown(taken.release())));
}

HTTPClientSock1* HTTPServerSock1::newConnection(int descriptor)
{
    auto* connection = new HTTPClientSock1(descriptor, this);
    // Its descriptor may be the one that the listener waits for.
    connect(connection, &QObject::destroyed, &m_listener, &ListeningSocket::resume);
    return connection;
}

void HTTPServerSock1::wait(HTTPClientSock1* connection)
{
    m_waiting.append(connection);
    connect(connection, &QObject::destroyed, this,
            [this, connection, caller = connection->caller()] { m_waiting.remove(connection, caller); });
    connection->wait();
}

void HTTPServerSock1::serve(HTTPClientSock1* connection)
{
    m_served.append(connection);
    connect(connection, &QObject::destroyed, this, [this, connection, caller = connection->caller()] {
        m_served.remove(connection, caller);
        if (HTTPClientSock1* next = m_served.size() < MaximumSocketsConnected ? nextWaiting() : nullptr) {
            m_waiting.remove(next, next->caller());
            serve(next);
        }
    });
    connection->begin();
}

/// Of the callers below their share, one that holds the fewest places, and of its connections the one that has
/// waited longest: nobody waits behind a crowd.
HTTPClientSock1* HTTPServerSock1::nextWaiting() const
{
    HTTPClientSock1* next = nullptr;
    int fewest = FairShare;
    for (HTTPClientSock1* waiting : m_waiting.connections()) {
        if (waiting->hasEnded())
            continue;
        if (const int places = m_served.heldBy(waiting->caller()); places < fewest) {
            next = waiting;
            fewest = places;
        }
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
