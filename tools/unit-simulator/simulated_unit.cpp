#include "simulated_unit.h"

#include "units/unit_frame.h"

#include <QNetworkDatagram>

namespace lumivesta {

namespace {

QString words(const SimulatedUnit::Bytes& bytes)
{
    QString text;
    for (const int byte : bytes)
        text += ' ' + QString::number(byte);
    return text;
}

QByteArray reply(int operation, const SimulatedUnit::Bytes& body)
{
    QByteArray bytes(29, 0);
    bytes[0] = '\xFE';
    bytes[1] = static_cast<char>(operation);
    std::copy(body.begin(), body.end(), bytes.begin() + 2);
    bytes[28] = '\xFF';
    return bytes;
}

int channelsOf(const QString& type)
{
    return type.startsWith("LED") ? 12 : type.startsWith('C') ? 6 : 4;
}

}  // namespace

SimulatedUnit::SimulatedUnit(int number, QString model)
    : mac(QString::asprintf("02:4C:56:00:00:%02X", number)), type(std::move(model)),
      ip("10.99.0." + QString::number(11 + number)), channels(channelsOf(type))
{
    listen();
    if (m_socket.state() != QUdpSocket::BoundState)
        throw std::runtime_error("Can not bind " + ip.toStdString() + ": run this inside scripts/private-lan");
    m_broadcasts.bind(QHostAddress::AnyIPv4, 65535, QUdpSocket::ShareAddress);
    connect(&m_broadcasts, &QUdpSocket::readyRead, this, [this] {
        while (m_broadcasts.hasPendingDatagrams())
            receiveText(m_broadcasts.receiveDatagram());
    });
    connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
        while (m_socket.hasPendingDatagrams())
            receiveFrame(m_socket.receiveDatagram());
    });
}

QList<SimulatedUnit::Bytes> SimulatedUnit::framesOf(int operation) const
{
    QList<Bytes> result = frames;
    result.removeIf([operation](const Bytes& frame) { return frame[1] != operation; });
    return result;
}

void SimulatedUnit::listen()
{
    m_socket.close();
    m_socket.bind(QHostAddress(ip), Port);
}

void SimulatedUnit::answer(const QByteArray& data, const QNetworkDatagram& request)
{
    if (!silent)
        m_socket.writeDatagram(data, request.senderAddress(), request.senderPort());
}

void SimulatedUnit::receiveText(const QNetworkDatagram& request)
{
    const QByteArray text = request.data();
    const QByteArray addressChange = "A" + mac.toUtf8() + UnitKey().SetIpToken;
    if (text == "X") {
        answer(QString("A%1/%2/0/0/Lumivest/%3/0").arg(mac, QString::number(Port), type).toUtf8(), request);
    } else if (text.startsWith(addressChange)) {
        const QString address = text.mid(addressChange.size());
        emit told("address " + address);
        answer("A", request);
        ip = address;
        listen();
    }
}

void SimulatedUnit::receiveFrame(const QNetworkDatagram& request)
{
    Bytes frame;
    for (const char byte : request.data())
        frame << static_cast<unsigned char>(byte);
    const UnitKey key;
    if (frame.size() != 29 || frame[0] != 0xFE || frame.mid(26) != Bytes{key.guard1, key.guard2, 0xFF}) {
        emit told("refused" + words(frame));
        return;
    }
    frames << frame;

    const int operation = frame[1];
    const Bytes values = frame.mid(2, 12);
    const QString contents = words(values) + " fades" + words(frame.mid(14, 12));
    if (operation == 0x00) {
        std::ranges::transform(values, levels, levels.begin(), [](int to, int now) { return to == 251 ? now : to; });
        emit told("levels" + contents);
    } else if (operation == 0x01) {
        emit told("reset");
    } else if (operation == 0x03) {
        defaults = values;
        emit told("defaults" + contents);
    } else if (operation == 0x04) {
        pwmStep = values[0] != 0 ? values[0] : pwmStep;
        heatThreshold = values[1] != 0 ? values[1] : heatThreshold;
        emit told("configure" + words(values.first(2)));
    } else if (operation >= 0x0B && operation <= 0x10) {
        presets[operation - 0x0A] = values;
        emit told("preset" + QString::number(operation - 0x0A) + contents);
    } else if (operation == 0x32) {
        answer(reply(operation, levels), request);
    } else if (operation == 0x33) {
        emit told("status");
        answer(infoReply(), request);
    }
}

QByteArray SimulatedUnit::infoReply() const
{
    QByteArray bytes = reply(0x33, {temperature, voltage, efficiency});
    bytes[10] = 1;
    bytes[11] = 4;
    bytes[14] = static_cast<char>(channels);
    bytes[26] = static_cast<char>(heatThreshold);
    bytes[27] = static_cast<char>(pwmStep);
    return bytes;
}

}  // namespace lumivesta
