#pragma once

#include "hue/bridge.h"
#include "support/http_peer.h"

#include <QJsonObject>

namespace lumivesta {

/// A Hue bridge on a real socket, with the lamps 1, 4 and 7. It fails the test on a request that a bridge would refuse.
class SimulatedBridge : public HttpPeer {
public:
    explicit SimulatedBridge(const QString& id = "001788fffe100491", const QString& address = "10.99.0.3");

    /// Puts the bridge into the registry, paired and with its lamps.
    Bridge registerPaired();

    /// Waits for that many lamp requests, and a little longer for any that should not come.
    /// Each reads as the lamp's id, a blank and the body.
    QStringList takeLampStates(int count);

    /// Waits until a state that waited for the bridge's rest has come, then takes the last state of each lamp that
    /// has been sent one, by the lamp's id.
    QMap<QString, QString> takeLastStates();

    /// The bridge's own behaviour, for a test that has replaced `handle` and wants it back.
    void serve(const Request& request);

    const QString id;
    bool linkButtonPressed = false;
    QString userName = "Kx3-issuedByTheBridge";
    QJsonObject lamps;

private:
    QByteArray pair(const QJsonObject& body) const;

    QStringList m_lampStates;
};

}  // namespace lumivesta
