#include "web/web_server.h"

#include "alarm/alarm_records.h"
#include "core/numbers.h"
#include "core/prefs.h"
#include "media/player.h"
#include "web/connection.h"

#include <QNetworkProxy>

namespace lumivesta {

namespace {

using namespace std::chrono_literals;

constexpr int MaximumSocketsConnected = 100;
constexpr int SparePlacesForCameras = 10;
constexpr int MostWaiting = 100;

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

/// Anyone can hold all the places without a login, and that must not silence the alarm. So a camera never waits: it
/// takes a spare place or, when even those are held, the place of the oldest connection.
void HTTPServerSock1::incomingConnection(qintptr descriptor)
{
    // The remote's pages show the computer's volume, which is then known by the time that a page is asked for.
    if (SystemVolume)
        SystemVolume->follow();
    auto* connection = new HTTPClientSock1(static_cast<int>(descriptor), this);
    if (m_served.size() < MaximumSocketsConnected) {
        serve(connection);
    } else if (cameraAt(connection->peerAddress())) {
        serve(connection);
        if (m_served.size() > MaximumSocketsConnected + SparePlacesForCameras)
            delete m_served.first();
    } else if (m_waiting.size() < MostWaiting) {
        m_waiting << connection;
    } else {
        delete connection;
    }
}

void HTTPServerSock1::serve(HTTPClientSock1* connection)
{
    m_served << connection;
    connect(connection, &QObject::destroyed, this, [this, connection] {
        m_served.removeOne(connection);
        if (m_served.size() < MaximumSocketsConnected && !m_waiting.isEmpty())
            serve(m_waiting.takeFirst());
    });
    connection->begin();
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
