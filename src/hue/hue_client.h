#pragma once

#include "hue/bridge.h"
#include "platform/http_fetch.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <chrono>
#include <optional>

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

    /// A lamp's whole state, off or on with a colour, as the bridge takes it. Its request is made when it goes, with
    /// the address and user that the registry holds for the bridge then, as a bridge may move or pair again while the
    /// state waits.
    struct LampRequest {
        QString lampId;
        QByteArray state;
    };

    /// Sends a bridge the states of some of its lamps, by position, and lets it rest for `rest` afterwards: it takes
    /// only a few requests a second. What is asked during a rest waits for its end, when each lamp gets the latest
    /// state asked for it, so the lamps end as the last caller wanted and the bridge gets no more than it takes.
    /// A state that waited is not sent to a lamp that has just taken it. A state that gets no answer of the bridge's
    /// own (none at all, another status than a bridge gives, or a reply of another form) waits for it, and is tried
    /// again after a pause that grows while the bridge stays away, and that ends when it answers any request. The log
    /// says when a bridge stops answering and when it answers again. A state for a bridge that the registry no
    /// longer holds is dropped.
    void setLamps(const QString& mac, const QMap<int, LampRequest>& states, std::chrono::milliseconds rest);

signals:
    void contacted(const QString& mac, lumivesta::BridgeReport report);

private:
    struct Contact {
        QString mac;
        QString address;
        bool hasPaired = false;

        QString key() const { return mac.toLower() + '@' + address; }
    };

    void ask(const Contact& contact, const FetchRequest& request,
             std::function<void(Bridge entry, const QByteArray& reply)> answered);
    void pair(Contact contact, Bridge entry);
    void readLamps(const Contact& contact, Bridge entry);
    void finish(const Contact& contact, BridgeReport report);

    struct Waiting {
        LampRequest lamp;
        bool failed = false;       ///< its request got no answer of the bridge's, so it waits for the next try
        bool askedInRest = false;  ///< not sent to a lamp that has just taken it
    };

    struct Sending {
        int position;
        LampRequest lamp;
        QString bridgeInLog;  ///< as the bridge was when the request went
    };

    /// Every state names all that its lamp is to show, so the latest replaces one that waits for the same lamp; a
    /// lamp that a later send leaves alone keeps its own. So a bridge that is away gathers no backlog.
    struct BridgeLamps {
        std::chrono::microseconds restEnd{0};  // on the monotonic clock
        std::chrono::milliseconds restLength{0};
        bool wakeDue = false;
        QMap<int, Waiting> resting;  // by position, asked during the rest and due at its end
        QMap<int, Waiting> waiting;  // by position, due in turn, or at the next try when failed
        std::optional<Sending> onItsWay;
        int lastSent = -1;  // the position whose turn came last, so that each lamp gets its turn
        /// What each lamp took last, by position: its id and the body of the request.
        QMap<int, std::pair<QString, QByteArray>> taken;
        std::chrono::milliseconds retryPause{0};  // zero while the bridge answers
        bool retryDue = false;
        quint64 answers = 0;        // how often it has answered, which ends the pause and any try that was due
        bool unheardInLog = false;  // the log has said that the bridge takes no states, and not yet that it is back
        std::optional<std::chrono::microseconds> lastOutageLine;  // on the monotonic clock
    };

    /// The first lamp after the one whose turn came last, round again from the start, whose state has or has not
    /// failed.
    static QMap<int, Waiting>::iterator nextWaiting(BridgeLamps& bridge, bool failed);

    void sendRested(const QString& mac);
    /// One request at a time, each lamp in its turn.
    void sendNext(const QString& mac);
    void takeAnswer(const QString& mac, const FetchResult& result);
    /// Tells the log once that the bridge takes no states, however long that lasts and however often it is tried.
    static void noteUnheard(BridgeLamps& bridge, const QString& shown, const QString& why);
    void retry(const QString& mac, quint64 answers);
    /// Tries a failed state again once the pause is over, unless a try is due already.
    void awaitRetry(const QString& mac, BridgeLamps& bridge);

    QSet<QString> m_contacts;
    QHash<QString, BridgeLamps> m_bridges;  // by MAC
};

inline namespace LumivestaLightModule {
inline HueClient* MyHueClient = nullptr;
}

}  // namespace lumivesta
