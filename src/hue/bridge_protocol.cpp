#include "hue/bridge_protocol.h"

#include "platform/datagram_socket.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace lumivesta {

namespace {

constexpr int LongestSegment = 128;
constexpr int LongestComputerName = 19;
constexpr int HighestLevel = 254;
constexpr int LongestTransition = 65535;

bool isPlain(QChar c)
{
    return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'-' || c == u'_');
}

QJsonObject firstOfArray(const QByteArray& reply)
{
    const QJsonArray array = QJsonDocument::fromJson(reply).array();
    return array.isEmpty() ? QJsonObject() : array.first().toObject();
}

QByteArray encoded(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

}  // namespace

bool isSafeInPath(const QString& text)
{
    return !text.isEmpty() && text.size() <= LongestSegment && std::ranges::all_of(text, isPlain);
}

std::optional<DiscoveredBridge> decodeDiscovery(const QByteArray& reply)
{
    const QJsonObject first = firstOfArray(reply);
    const DiscoveredBridge bridge{first["internalipaddress"].toString(), first["id"].toString()};
    if (!parseIPv4(bridge.address.toStdString()) || !isSafeInPath(bridge.id))
        return std::nullopt;
    return bridge;
}

bool isBridgeReply(const QByteArray& reply)
{
    const QJsonArray items = QJsonDocument::fromJson(reply).array();
    return !items.isEmpty() && std::ranges::all_of(items, [](const QJsonValue& item) {
        return item["success"].isObject() || item["error"].isObject();
    });
}

std::optional<int> decodeError(const QByteArray& reply)
{
    const QJsonValue error = firstOfArray(reply).value("error");
    return error.isObject() ? std::optional(error["type"].toInt()) : std::nullopt;
}

std::optional<QString> decodeUserName(const QByteArray& reply)
{
    const QString name = firstOfArray(reply).value("success")["username"].toString();
    return isSafeInPath(name) ? std::optional(name) : std::nullopt;
}

std::optional<std::vector<ListedLamp>> decodeLamps(const QByteArray& reply)
{
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject listed = document.object();
    std::vector<ListedLamp> lamps;
    for (const QString& id : listed.keys()) {
        if (const QJsonValue name = listed[id]["name"]; isSafeInPath(id) && name.isString())
            lamps.push_back({id, name.toString()});
    }
    if (lamps.size() > MostLamps || (lamps.empty() && !listed.isEmpty()))
        return std::nullopt;
    // The keys come sorted as texts, with "10" before "4".
    std::ranges::stable_sort(lamps, {}, [](const ListedLamp& lamp) { return lamp.id.size(); });
    return lamps;
}

QByteArray encodePairing(const QString& computerName)
{
    QString name = computerName.section('.', 0, 0);
    name.removeIf([](QChar c) { return !isPlain(c); });
    return encoded({{"devicetype", QString("lumivesta#" + name.left(LongestComputerName))}});
}

QByteArray encodeLampState(LampColour colour, int transition)
{
    const bool on = colour.brightness > 0;
    QJsonObject state{{"on", on}, {"transitiontime", std::clamp(transition, 0, LongestTransition)}};
    if (on) {
        state["bri"] = std::min(colour.brightness, HighestLevel);
        state["hue"] = std::clamp(colour.hue, 0, FullHue);
        state["sat"] = std::clamp(colour.saturation, 0, HighestLevel);
    }
    return encoded(state);
}

}  // namespace lumivesta
