#include "units/unit_socket.h"

#include "core/light_state.h"
#include "core/lights_document.h"
#include "core/notices.h"
#include "core/texts.h"
#include "core/ui_texts.h"
#include "units/unit_models.h"
#include "units/unit_registry.h"

namespace lumivesta {

namespace {

constexpr int RouterHops = 32;
constexpr const char* ProductTag = "Lumivest";

/// The fields of a discovery reply that are read, and how many it has.
enum DiscoveryField { Mac = 0, Port = 1, Tag = 4, Type = 5, FieldCount = 7 };

bool isInfo(const FrameBytes& reply)
{
    return Operation{reply[1]} == Operation::InfoRequest;
}

bool isReply(const FrameBytes& bytes)
{
    return bytes.front() == FrameStart && bytes.back() == FrameEnd &&
           (isInfo(bytes) || Operation{bytes[1]} == Operation::LevelRequest);
}

bool isPrintable(const QString& text)
{
    return std::ranges::all_of(text, [](QChar c) { return c.isPrint(); });
}

void receiveDiscoveryReply(const QStringList& fields, const QString& address)
{
    if (!sameText(fields[Tag], ProductTag) || !isPrintable(fields[Mac] + fields[Type]))
        return;
    const QString port = shortestText(leadingNumber(fields[Port]));
    const std::vector<Unit> known = unitAndCopies(fields[Mac]);
    for (const Unit unit : known) {
        unit.set("ip", address);
        unit.set("port", port);
    }
    if (known.empty() && UDPSock1Mode == UnitSocketMode::Registering) {
        AddLumivestaLightUnit(fields[Mac], address, port, fields[Type]);
        emit lightsNotices()->unitDiscovered();
    }
}

void storeChannelCount(Unit unit, int reported)
{
    const int count = std::min(reported, ChannelCount);
    if (!reportsChannelCount(unit.type()) || unit.number("channels") == count)
        return;
    for (const Unit record : unitAndCopies(unit.mac()))
        record.set("channels", count);
    SaveLumivestaLightXML();
}

struct Destination {
    std::uint32_t address;
    std::uint16_t port;
};

std::optional<Destination> destinationOf(Unit unit)
{
    static ElementReadings<std::optional<Destination>> readings;
    return readings.get(unit.node(), [](XmlNode node) -> std::optional<Destination> {
        const auto address = parseIPv4(node.attribute("ip").value());
        const int port = Unit(node).port();
        if (!address || !std::in_range<std::uint16_t>(port))
            return std::nullopt;
        return Destination{*address, static_cast<std::uint16_t>(port)};
    });
}

}  // namespace

void FrameBatch::add(const UnitFrame& frame, Unit unit)
{
    if (const auto destination = destinationOf(unit))
        m_entries.push_back({frame, destination->address, destination->port});
}

UDPSock1::UDPSock1() : m_socket(RouterHops)
{
    connect(&m_socket, &DatagramSocket::received, this, &UDPSock1::receive);
}

void UDPSock1::send(const UnitFrame& frame, Unit unit)
{
    if (const auto destination = destinationOf(unit))
        m_socket.send(frame.bytes(m_key), destination->address, destination->port);
}

void UDPSock1::send(const UnitFrame& frame, std::string_view ip, int port)
{
    const auto address = parseIPv4(ip);
    if (address && std::in_range<std::uint16_t>(port))
        m_socket.send(frame.bytes(m_key), *address, port);
}

void UDPSock1::send(const FrameBatch& batch)
{
    m_batchBytes.clear();
    m_batchDatagrams.clear();
    m_batchBytes.reserve(batch.m_entries.size());
    for (const FrameBatch::Entry& entry : batch.m_entries) {
        m_batchBytes.push_back(entry.frame.bytes(m_key));
        m_batchDatagrams.push_back({m_batchBytes.back(), entry.address, entry.port});
    }
    m_socket.send(m_batchDatagrams);
}

void UDPSock1::broadcast(const QByteArray& text)
{
    m_socket.broadcast(text, BroadcastPort);
}

void UDPSock1::setEditor(QObject* lifetime, const QString& mac)
{
    m_editor = lifetime;
    m_editedMac = mac;
}

void UDPSock1::setStatusList(QObject* lifetime)
{
    m_statusList = lifetime;
    dropFragments();
}

void UDPSock1::receive(const QByteArray& datagram, const QString& address, int port)
{
    if (datagram.startsWith('A') || datagram.startsWith('a'))
        receiveText(QString::fromUtf8(datagram.mid(1)), address);
    else
        receiveBinary(datagram, address, port);
}

void UDPSock1::receiveText(const QString& text, const QString& address)
{
    const QStringList fields = text.split('/');
    if (fields.size() == FieldCount) {
        receiveDiscoveryReply(fields, address);
    } else if (UDPSock1Mode == UnitSocketMode::AwaitingAddressChange) {
        UDPSock1Mode = UnitSocketMode::Idle;
        showMessage(t_IPnumberset());
    }
}

void UDPSock1::receiveBinary(const QByteArray& data, const QString& address, int port)
{
    Unit sender;
    for (const Unit unit : unitRegistry().children<Unit>()) {
        if (unit.port() == port && unit.ip() == address)
            sender = unit;
    }
    if (!sender || UDPbuffer[address].append(data).size() < FrameSize)
        return;

    const QByteArray collected = UDPbuffer.take(address);
    FrameBytes reply{};
    std::copy_n(collected.begin(), FrameSize, reply.begin());
    if (collected.size() == FrameSize && isReply(reply))
        dispatch(reply, sender);
}

void UDPSock1::dispatch(const FrameBytes& reply, Unit unit)
{
    const bool forWeb = UDPResult == unit.ip();
    const bool forWindow = m_editor ? sameText(m_editedMac, unit.mac()) : !m_statusList.isNull();
    if (!forWeb && !forWindow)
        return;
    if (isInfo(reply))
        send({Operation::LevelRequest}, unit);

    if (forWeb)
        echoWebUnitStatus(reply, unit);
    else if (m_editor)
        echoUnitStatus(reply, unit);
    else
        listUnitStatus(reply, unit);
}

void UDPSock1::echoWebUnitStatus(const FrameBytes& reply, Unit unit)
{
    if (isInfo(reply)) {
        UDPtempResult = webInfoText(unit, InfoReply::decode(reply));
        return;
    }
    const LevelReply levels = LevelReply::decode(reply);
    TotalWattage += webLoad(unit, levels).watts;
    UDPResult = UDPtempResult + webLevelText(unit, levels);
    emit webStatusReady();
}

void UDPSock1::echoUnitStatus(const FrameBytes& reply, Unit unit)
{
    if (!isInfo(reply)) {
        emit editorLevelsArrived(editorLevelText(unit, LevelReply::decode(reply)));
        return;
    }
    const InfoReply info = InfoReply::decode(reply);
    storeChannelCount(unit, info.channelCount);
    emit editorInfoArrived(editorInfoText(unit, info), info.pwmStep, info.heatThreshold);
}

void UDPSock1::listUnitStatus(const FrameBytes& reply, Unit unit)
{
    if (isInfo(reply))
        emit listInfoArrived(unit, listInfoText(unit, InfoReply::decode(reply)));
    else
        emit listLevelsArrived(unit, listLoad(unit, LevelReply::decode(reply)));
}

}  // namespace lumivesta
