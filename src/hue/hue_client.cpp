#include "hue/hue_client.h"

#include "core/prefs.h"
#include "hue/bridge_records.h"
#include "hue/bridge_requests.h"
#include "platform/clock.h"

#include <QFile>
#include <QTimer>

namespace lumivesta {

namespace {

using namespace std::chrono;
using enum BridgeReport::State;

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
            finish(contact, {result.status == 0 ? Silent : Unintelligible});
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

void HueClient::setLamps(const QString& mac, const QMap<int, FetchRequest>& states, milliseconds rest)
{
    Rest& bridge = m_rests[mac];
    bridge.waiting.insert(states);
    bridge.length = rest;
    sendRested(mac);
}

void HueClient::sendRested(const QString& mac)
{
    Rest& bridge = m_rests[mac];
    if (bridge.waiting.isEmpty())
        return;
    const microseconds now = Clock::monotonic();
    if (bridge.end > now) {
        // The wake-up asks the clock again, as the rest is measured on it and not on the timer.
        if (!std::exchange(bridge.wakeDue, true)) {
            QTimer::singleShot(ceil<milliseconds>(bridge.end - now), Qt::PreciseTimer, this, [this, mac] {
                m_rests[mac].wakeDue = false;
                sendRested(mac);
            });
        }
        return;
    }
    for (const auto& [position, request] : bridge.waiting.asKeyValueRange())
        setLamp(mac, position, request);
    bridge.waiting.clear();
    // The rest is counted from the tenth of a second in which the requests went.
    bridge.end = floor<duration<qint64, std::deci>>(now) + bridge.length;
}

void HueClient::setLamp(const QString& mac, int position, const FetchRequest& request)
{
    QList<LampRequest>& queue = m_lampQueues[mac];
    if (queue.isEmpty()) {
        queue.append({position, request});
        return sendFirstLamp(mac);
    }
    const auto waiting = std::ranges::find(queue.begin() + 1, queue.end(), position, &LampRequest::position);
    if (waiting == queue.end())
        queue.append({position, request});
    else
        waiting->request = request;
}

void HueClient::sendFirstLamp(const QString& mac)
{
    fetch(m_lampQueues[mac].first().request, this, [this, mac](const FetchResult& result) {
        QList<LampRequest>& queue = m_lampQueues[mac];
        const int position = queue.takeFirst().position;
        if (result.outcome == FetchResult::Outcome::Answered)
            keepReply(position, result.body);
        if (!queue.isEmpty())
            sendFirstLamp(mac);
        else if (decodeError(result.body) == UnknownUserError)
            contact(mac);
    });
}

}  // namespace lumivesta
