#pragma once

#include "hue/bridge.h"
#include "platform/http_fetch.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <chrono>

namespace lumivesta {

/// How a contact with a bridge ended.
struct BridgeReport {
    enum class State { Connected, AwaitingLinkButton, Refused, Unintelligible, Silent };

    State state;
    int error = 0;  ///< the bridge's number for a refusal
};

/// Owns every request to the bridges, so that a pairing is not lost with the panel that began it.
class HueClient : public QObject {
    Q_OBJECT

public:
    /// Reads the lamps of a registered bridge, and pairs with it first if it does not know us. Ends in `contacted`,
    /// unless the bridge is deleted meanwhile; one that moves is followed. A contact that is under way is not doubled.
    void contact(const QString& mac);

    /// Sends a bridge the states of some of its lamps, by position, and lets it rest for `rest` afterwards: it takes
    /// only a few requests a second. What is asked during a rest waits for its end, when each lamp gets the latest
    /// state asked for it, so the lamps end as the last caller wanted and the bridge gets no more than it takes.
    void setLamps(const QString& mac, const QMap<int, FetchRequest>& states, std::chrono::milliseconds rest);

signals:
    void contacted(const QString& mac, lumivesta::BridgeReport report);

private:
    struct Contact {
        QString mac;
        QString address;
        bool hasPaired = false;

        QString key() const { return mac.toLower() + '@' + address; }
    };

    struct LampRequest {
        int position;
        FetchRequest request;
    };

    void ask(const Contact& contact, const FetchRequest& request,
             std::function<void(Bridge entry, const QByteArray& reply)> answered);
    void pair(Contact contact, Bridge entry);
    void readLamps(const Contact& contact, Bridge entry);
    void finish(const Contact& contact, BridgeReport report);

    /// Every state names all that its lamp is to show (off, or on with a colour), so the latest replaces one that
    /// waits for the same lamp; a lamp that a later send leaves alone keeps its own.
    struct Rest {
        std::chrono::microseconds end{0};  // on the monotonic clock
        std::chrono::milliseconds length{0};
        QMap<int, FetchRequest> waiting;  // by position
        bool wakeDue = false;
    };

    void sendRested(const QString& mac);
    /// One request at a time. A lamp's new state takes the place of one that is still waiting, so a dead bridge
    /// gathers no backlog.
    void setLamp(const QString& mac, int position, const FetchRequest& request);
    void sendFirstLamp(const QString& mac);

    QSet<QString> m_contacts;
    QHash<QString, Rest> m_rests;                     // by MAC
    QHash<QString, QList<LampRequest>> m_lampQueues;  // by MAC; the first of each is on its way
};

inline namespace LumivestaLightModule {
inline HueClient* MyHueClient = nullptr;
}

}  // namespace lumivesta
