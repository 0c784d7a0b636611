#include "web/web_server.h"

#include "core/numbers.h"
#include "core/prefs.h"
#include "web/connection.h"

#include <QNetworkProxy>

namespace lumivesta {

namespace {

using namespace std::chrono_literals;

constexpr int MaximumSocketsConnected = 100;

}  // namespace

HTTPServerSock1::HTTPServerSock1()
{
    setProxy(QNetworkProxy::NoProxy);
    setListenBacklogSize(MaximumSocketsConnected);
    // Qt stops accepting after any failure, even one that passes.
    connect(this, &QTcpServer::acceptError, this,
            [this] { QTimer::singleShot(1s, this, [this] { setActiveConnections(m_activeConnections); }); });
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
    for (QObject* child : QObjectList(children()))
        delete dynamic_cast<HTTPClientSock1*>(child);
}

void HTTPServerSock1::incomingConnection(qintptr descriptor)
{
    const auto* connection = new HTTPClientSock1(static_cast<int>(descriptor), this);
    connect(connection, &QObject::destroyed, this, [this] { setActiveConnections(m_activeConnections - 1); });
    setActiveConnections(m_activeConnections + 1);
}

/// While all places are taken, further callers wait in the system's queue.
void HTTPServerSock1::setActiveConnections(int count)
{
    m_activeConnections = count;
    setMaxPendingConnections(MaximumSocketsConnected - count);
    if (isListening())
        resumeAccepting();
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
