#include "hue/hue_client.h"

#include "core/prefs.h"
#include "hue/bridge_records.h"
#include "hue/bridge_requests.h"

#include <QFile>

namespace lumivesta {

namespace {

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
