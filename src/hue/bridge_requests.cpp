#include "hue/bridge_requests.h"

#include "hue/bridge_protocol.h"
#include "platform/datagram_socket.h"

#include <QHostAddress>
#include <QSysInfo>

namespace lumivesta {

namespace {

FetchRequest boundedRequest(const QUrl& url)
{
    FetchRequest request;
    request.url = url;
    request.deadline = std::chrono::seconds(3);
    request.maxBytes = 1 << 20;
    return request;
}

QUrl bridgeUrl(const QString& address, int port, const QStringList& path)
{
    const auto host = parseIPv4(address.toStdString());
    if (!host || !std::in_range<std::uint16_t>(port) || !std::ranges::all_of(path, isSafeInPath))
        return {};
    QUrl url("http://" + QHostAddress(*host).toString() + '/' + path.join('/'));
    if (port != 0 && port != BridgePort)
        url.setPort(port);
    return url;
}

FetchRequest bridgeRequest(const char* method, const QUrl& url, const QByteArray& body = {})
{
    FetchRequest request = boundedRequest(url);
    request.method = method;
    request.direct = true;
    // A bridge never redirects: what does is not the bridge, and would have the lamp's state go elsewhere.
    request.followRedirects = false;
    request.body = body;
    if (!body.isEmpty())
        request.headers = {{"Content-Type", "application/json"}};
    return request;
}

}  // namespace

FetchRequest discoveryRequest(const QUrl& service)
{
    return boundedRequest(service);
}

FetchRequest pairingRequest(const QString& address, int port)
{
    return bridgeRequest("POST", bridgeUrl(address, port, {"api"}), encodePairing(QSysInfo::machineHostName()));
}

FetchRequest lampListRequest(Bridge bridge)
{
    return bridgeRequest("GET", bridgeUrl(bridge.ip(), bridge.port(), {"api", bridge.hueUser(), "lights"}));
}

FetchRequest lampStateRequest(Bridge bridge, const QString& lampId, const QByteArray& state)
{
    const QUrl url = bridgeUrl(bridge.ip(), bridge.port(), {"api", bridge.hueUser(), "lights", lampId, "state"});
    return bridgeRequest("PUT", url, state);
}

}  // namespace lumivesta
