#pragma once

#include "platform/listening_socket.h"
#include "platform/service_announcement.h"
#include "web/places.h"

#include <QTimer>
#include <optional>

namespace lumivesta {

class HTTPClientSock1;

/// The web interface's listener, with its connections and its announcement.
class HTTPServerSock1 : public QObject {
public:
    HTTPServerSock1();
    ~HTTPServerSock1() override;

    void Listen(quint16 port);
    /// Also ends the connections that are open.
    void StopListening();

    bool isListening() const { return m_listener.isListening(); }
    quint16 serverPort() const { return m_listener.port(); }

private:
    void incomingConnection(int descriptor, bool spare);
    void serveCamera(HTTPClientSock1* connection);
    void catchUp(const QString& caller);
    void takeWithoutRoom(int descriptor);
    HTTPClientSock1* newConnection(int descriptor);
    void wait(HTTPClientSock1* connection);
    void serve(HTTPClientSock1* connection);
    HTTPClientSock1* nextWaiting() const;

    ListeningSocket m_listener{[this](int descriptor, bool spare) { incomingConnection(descriptor, spare); }};
    Places m_served;
    Places m_waiting;
    std::optional<ServiceAnnouncement> MyBonjourRegister;
    // Wakes the login guard when wrong secrets would no longer slow fresh logins down, so that the log says so then.
    QTimer m_loginsSlowedDown;
};

inline namespace LumivestaRemote {
inline HTTPServerSock1* LumivestaRemoteServer = nullptr;
}

/// Listens on the "port" preference. Does nothing while it listens already, nor while the preferences cannot be read,
/// since the passwords would then count as empty.
void StartWebInterface();
void StopWebInterface();

}  // namespace lumivesta
