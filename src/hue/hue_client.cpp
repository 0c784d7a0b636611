#include "hue/hue_client.h"

#include "core/prefs.h"
#include "fetch/address_in_log.h"
#include "hue/bridge_records.h"
#include "hue/bridge_requests.h"
#include "platform/clock.h"

#include <QFile>
#include <QTimer>

namespace lumivesta {

namespace {

using namespace std::chrono;
using enum BridgeReport::State;

/// A pause that grows while the bridge stays away keeps the network quiet, and a few tens of seconds at most lets the
/// lamps follow soon after the bridge is back.
constexpr milliseconds FirstRetryPause = 1s;
constexpr milliseconds LongestRetryPause = 30s;
/// A bridge that fails now and then would otherwise write a pair of lines for each failure.
constexpr minutes QuietBetweenOutageLines = 5min;

/// A bridge that has begun a reply has heard the request. One that has not may be away: no answer in time, no route
/// to it, or a connection refused or broken off.
bool bridgeAnswered(const FetchResult& result)
{
    return result.status != 0;
}

/// What the answer to a lamp's state tells.
enum class Heard {
    Nothing,  ///< the state may not have reached the bridge
    Errors,   ///< the bridge's own refusal, which it would give again
    Taken,
};

Heard heard(const FetchResult& result)
{
    // A bridge answers every request that it has read with status 200 and a list of what it did, its errors
    // included. Another status, a page or a body of another form comes from something in its place (a bridge
    // starting up, a proxy, a device that took its address) and says nothing of what the lamp took; trying the state
    // again costs a request a pause, where taking it as an answer would leave the lamp at its old state.
    if (result.outcome != FetchResult::Outcome::Answered || result.status != BridgeReplyStatus ||
        !isBridgeReply(result.body))
        return Heard::Nothing;
    return decodeError(result.body) ? Heard::Errors : Heard::Taken;
}

/// Why a state got no answer of the bridge's. No address: it may hold the bridge's user.
QString whyUnheard(const FetchResult& result)
{
    if (result.outcome != FetchResult::Outcome::Answered)
        return result.error.isEmpty() ? "the request failed" : result.error;
    if (result.status != BridgeReplyStatus)
        return "it answered with status " + QString::number(result.status);
    return "its reply is not a bridge's";
}

/// The bridge by its name and where its requests go, without the user that their path holds.
QString bridgeInLog(Bridge entry, const QUrl& request)
{
    QStringList words;
    if (!entry.name().isEmpty())
        words << '"' + entry.name() + '"';
    words << "at " + addressInLog(request);
    return words.join(' ');
}

/// The state's request, to the address and with the user that the registry holds now; nothing when they, or the
/// lamp's id, are unfit for a URL.
std::optional<FetchRequest> currentRequest(Bridge entry, const HueClient::LampRequest& lamp)
{
    FetchRequest request = lampStateRequest(entry, lamp.lampId, lamp.state);
    return request.url.isEmpty() ? std::nullopt : std::optional(request);
}

BridgeReport reportOfFailure(const QByteArray& reply)
{
    const std::optional<int> error = decodeError(reply);
    if (!error)
        return {Unintelligible};
    return {error == LinkButtonError ? AwaitingLinkButton : Refused, *error};
}

/// For whoever wonders why a lamp stays dark. Not worth the wait for the disk that an atomic write means.
void keepReply(int position, const QByteArray& reply)
{
    QFile file(prefs::dataPath("tmp/huetmp" + QString::number(position)));
    if (file.open(QIODevice::WriteOnly))
        file.write(reply);
}

}  // namespace

void HueClient::contact(const QString& mac)
{
    const Bridge entry = findBridge(mac);
    const Contact contact{mac, entry.ip()};
    if (!entry || m_contacts.contains(contact.key()))
        return;
    m_contacts.insert(contact.key());
    if (isSafeInPath(entry.hueUser()))
        readLamps(contact, entry);
    else
        pair(contact, entry);
}

void HueClient::ask(const Contact& contact, const FetchRequest& request,
                    std::function<void(Bridge, const QByteArray&)> answered)
{
    fetch(request, this, [this, contact, answered = std::move(answered)](const FetchResult& result) {
        const Bridge entry = findBridge(contact.mac);
        if (!entry || entry.ip() != contact.address) {
            m_contacts.remove(contact.key());
            this->contact(contact.mac);
        } else if (result.ok()) {
            answered(entry, result.body);
        } else {
            finish(contact, {bridgeAnswered(result) ? Unintelligible : Silent});
        }
    });
}

void HueClient::pair(Contact contact, Bridge entry)
{
    contact.hasPaired = true;
    ask(contact, pairingRequest(entry.ip(), entry.port()), [this, contact](Bridge bridge, const QByteArray& reply) {
        const std::optional<QString> name = decodeUserName(reply);
        if (!name)
            return finish(contact, reportOfFailure(reply));
        storeUserName(bridge, *name);
        readLamps(contact, bridge);
    });
}

void HueClient::readLamps(const Contact& contact, Bridge entry)
{
    ask(contact, lampListRequest(entry), [this, contact](Bridge bridge, const QByteArray& reply) {
        if (const auto lamps = decodeLamps(reply)) {
            storeLamps(bridge, *lamps);
            finish(contact, {Connected});
        } else if (decodeError(reply) == UnknownUserError && !contact.hasPaired) {
            pair(contact, bridge);
        } else {
            finish(contact, reportOfFailure(reply));
        }
    });
}

void HueClient::finish(const Contact& contact, BridgeReport report)
{
    m_contacts.remove(contact.key());
    emit contacted(contact.mac, report);
}

void HueClient::setLamps(const QString& mac, const QMap<int, LampRequest>& states, milliseconds rest)
{
    BridgeLamps& bridge = m_bridges[mac];
    const bool resting = bridge.restEnd > Clock::monotonic();
    for (const auto& [position, state] : states.asKeyValueRange())
        bridge.resting.insert(position, {state, false, resting});
    bridge.restLength = rest;
    sendRested(mac);
}

QMap<int, HueClient::Waiting>::iterator HueClient::nextWaiting(BridgeLamps& bridge, bool failed)
{
    const auto isNext = [failed](const Waiting& waiting) { return waiting.failed == failed; };
    const auto later = bridge.waiting.upperBound(bridge.lastSent);
    if (const auto next = std::find_if(later, bridge.waiting.end(), isNext); next != bridge.waiting.end())
        return next;
    const auto next = std::find_if(bridge.waiting.begin(), later, isNext);
    return next == later ? bridge.waiting.end() : next;
}

void HueClient::sendRested(const QString& mac)
{
    BridgeLamps& bridge = m_bridges[mac];
    if (bridge.resting.isEmpty())
        return;
    const microseconds now = Clock::monotonic();
    if (bridge.restEnd > now) {
        // The wake-up asks the clock again, as the rest is measured on it and not on the timer.
        if (!std::exchange(bridge.wakeDue, true)) {
            QTimer::singleShot(ceil<milliseconds>(bridge.restEnd - now), Qt::PreciseTimer, this, [this, mac] {
                if (const auto woken = m_bridges.find(mac); woken != m_bridges.end()) {
                    woken->wakeDue = false;
                    sendRested(mac);
                }
            });
        }
        return;
    }
    bridge.waiting.insert(std::exchange(bridge.resting, {}));
    // The rest is counted from the tenth of a second in which the requests went.
    bridge.restEnd = floor<duration<qint64, std::deci>>(now) + bridge.restLength;
    sendNext(mac);
}

void HueClient::sendNext(const QString& mac)
{
    const auto found = m_bridges.find(mac);
    if (found == m_bridges.end() || found->onItsWay)
        return;
    const Bridge entry = findBridge(mac);
    if (!entry) {
        m_bridges.erase(found);
        return;
    }
    BridgeLamps& bridge = *found;
    for (auto next = nextWaiting(bridge, false); next != bridge.waiting.end(); next = nextWaiting(bridge, false)) {
        const int position = next.key();
        const Waiting waiting = *next;
        bridge.waiting.erase(next);
        bridge.lastSent = position;
        const auto taken = bridge.taken.constFind(position);
        if (waiting.askedInRest && taken != bridge.taken.cend() &&
            *taken == std::pair(waiting.lamp.lampId, waiting.lamp.state))
            continue;
        const std::optional<FetchRequest> request = currentRequest(entry, waiting.lamp);
        if (!request)
            continue;
        bridge.onItsWay = Sending{position, waiting.lamp, bridgeInLog(entry, request->url)};
        fetch(*request, this, [this, mac](const FetchResult& result) { takeAnswer(mac, result); });
        return;
    }
}

void HueClient::takeAnswer(const QString& mac, const FetchResult& result)
{
    const auto found = m_bridges.find(mac);
    if (found == m_bridges.end() || !found->onItsWay)
        return;
    BridgeLamps& bridge = *found;
    const auto [position, lamp, shown] = *std::exchange(bridge.onItsWay, std::nullopt);
    if (result.outcome == FetchResult::Outcome::Answered)
        keepReply(position, result.body);
    const Heard answer = heard(result);
    // Unheard, the lamp may have taken it or not.
    if (answer == Heard::Taken)
        bridge.taken.insert(position, {lamp.lampId, lamp.state});
    else
        bridge.taken.remove(position);
    if (answer != Heard::Nothing) {
        bridge.retryPause = 0ms;
        bridge.retryDue = false;
        ++bridge.answers;
        for (Waiting& waiting : bridge.waiting)
            waiting.failed = false;
        if (std::exchange(bridge.unheardInLog, false))
            qWarning("The Hue bridge %s answers again", qPrintable(shown));
    } else {
        if (!bridge.waiting.contains(position))
            bridge.waiting.insert(position, {lamp, true});
        if (bridge.retryPause == 0ms)
            bridge.retryPause = FirstRetryPause;
        awaitRetry(mac, bridge);
        noteUnheard(bridge, shown, whyUnheard(result));
    }
    sendNext(mac);
    const auto after = m_bridges.constFind(mac);
    if ((after == m_bridges.cend() || !after->onItsWay) && answer == Heard::Errors &&
        decodeError(result.body) == UnknownUserError)
        contact(mac);
}

void HueClient::noteUnheard(BridgeLamps& bridge, const QString& shown, const QString& why)
{
    const microseconds now = Clock::monotonic();
    // One that began soon after the last is told once it has lasted past the quiet time, if it does.
    if (bridge.unheardInLog || (bridge.lastOutageLine && now - *bridge.lastOutageLine < QuietBetweenOutageLines))
        return;
    bridge.unheardInLog = true;
    bridge.lastOutageLine = now;
    qWarning("The Hue bridge %s takes no lamp states: %s", qPrintable(shown), qPrintable(why));
}

void HueClient::retry(const QString& mac, quint64 answers)
{
    const auto found = m_bridges.find(mac);
    // A try that was due before the bridge answered would make the first of the next outage come late.
    if (found == m_bridges.end() || found->answers != answers)
        return;
    found->retryDue = false;
    // A request on its way tells whether the bridge is back, and its failure asks for the next try.
    if (found->onItsWay)
        return;
    // One state goes as a probe; the others follow once the bridge answers.
    if (const auto probe = nextWaiting(*found, true); probe != found->waiting.end()) {
        probe->failed = false;
        found->retryPause = std::min(2 * found->retryPause, LongestRetryPause);
        sendNext(mac);
    }
    // A probe that could not go, as the registry's record no longer makes a request, leaves the others waiting.
    if (const auto after = m_bridges.find(mac); after != m_bridges.end() && !after->onItsWay)
        awaitRetry(mac, *after);
}

void HueClient::awaitRetry(const QString& mac, BridgeLamps& bridge)
{
    if (nextWaiting(bridge, true) != bridge.waiting.end() && !std::exchange(bridge.retryDue, true))
        QTimer::singleShot(bridge.retryPause, Qt::PreciseTimer, this,
                           [this, mac, answers = bridge.answers] { retry(mac, answers); });
}

}  // namespace lumivesta
