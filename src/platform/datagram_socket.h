#pragma once

#include <QByteArrayView>
#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class QSocketNotifier;

namespace lumivesta {

/// Four decimal numbers 0..255 joined by dots, and nothing else.
std::optional<std::uint32_t> parseIPv4(std::string_view text);

/// Bytes for one address and port.
struct Datagram {
    std::span<const std::uint8_t> data;
    std::uint32_t address;
    std::uint16_t port;
};

/// An IPv4 UDP socket that binds a free port when it first sends. Sending never waits and never reports a failure.
class DatagramSocket : public QObject {
    Q_OBJECT

public:
    explicit DatagramSocket(int timeToLive);
    ~DatagramSocket() override;

    void send(std::span<const std::uint8_t> data, std::uint32_t address, std::uint16_t port);

    /// Sends them in their order, as many at a time as the system takes in one call.
    void send(std::span<const Datagram> datagrams);

    /// Sends to every network that this computer is on.
    void broadcast(QByteArrayView data, std::uint16_t port);

signals:
    void received(const QByteArray& data, const QString& address, int port);

private:
    int openDescriptor() const;
    bool open();
    void drain();

    struct Outgoing;
    std::unique_ptr<Outgoing> m_outgoing;  // kept from one call to the next, so that sending does not allocate
    int m_timeToLive;
    int m_descriptor = -1;
    int m_overflow = -1;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace lumivesta
