#include "platform/datagram_socket.h"

#include <QNetworkInterface>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace lumivesta {

namespace {

/// False only when the socket has no room; a datagram that cannot leave for another reason is simply lost.
bool write(int descriptor, std::span<const std::uint8_t> data, const sockaddr_in& to)
{
    return sendto(descriptor, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) >= 0 ||
           errno != EAGAIN;
}

sockaddr_in socketAddress(std::uint32_t address, std::uint16_t port)
{
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(address)}};
}

void closeDescriptor(int descriptor)
{
    if (descriptor >= 0)
        close(descriptor);
}

}  // namespace

std::optional<std::uint32_t> parseIPv4(std::string_view text)
{
    std::uint32_t address = 0;
    std::uint32_t number = 0;
    int digits = 0;
    int dots = 0;
    for (const char c : text) {
        if (c == '.' && digits > 0) {
            address = address << 8 | number;
            number = 0;
            digits = 0;
            ++dots;
            continue;
        }
        number = number * 10 + (c - '0');
        if (c < '0' || c > '9' || ++digits > 3 || number > 255)
            return std::nullopt;
    }
    return dots == 3 && digits > 0 ? std::optional(address << 8 | number) : std::nullopt;
}

struct DatagramSocket::Outgoing {
    std::vector<sockaddr_in> addresses;
    std::vector<iovec> pieces;
    std::vector<mmsghdr> headers;
};

DatagramSocket::DatagramSocket(int timeToLive) : m_outgoing(std::make_unique<Outgoing>()), m_timeToLive(timeToLive) {}

DatagramSocket::~DatagramSocket()
{
    delete m_notifier;
    closeDescriptor(m_descriptor);
    closeDescriptor(m_overflow);
}

int DatagramSocket::openDescriptor() const
{
    const int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        qWarning("No UDP socket could be opened: %s", std::strerror(errno));
        return -1;
    }
    const int on = 1;
    const int room = 1 << 20;
    setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    setsockopt(descriptor, SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
    setsockopt(descriptor, IPPROTO_IP, IP_TTL, &m_timeToLive, sizeof m_timeToLive);
    // On a port of the system's choice, as sending would, but so that a failure is known.
    const sockaddr_in anyPort{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_ANY)}};
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&anyPort), sizeof anyPort) < 0) {
        qWarning("The UDP socket could not be bound to a port: %s", std::strerror(errno));
        close(descriptor);
        return -1;
    }
    return descriptor;
}

bool DatagramSocket::open()
{
    if (m_descriptor >= 0)
        return true;
    m_descriptor = openDescriptor();
    if (m_descriptor < 0)
        return false;
    m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DatagramSocket::drain);
    return true;
}

void DatagramSocket::send(std::span<const std::uint8_t> data, std::uint32_t address, std::uint16_t port)
{
    if (!open())
        return;
    const sockaddr_in to = socketAddress(address, port);
    if (write(m_descriptor, data, to))
        return;

    // Datagrams for an unplugged host wait some seconds for its hardware address and fill the socket meanwhile.
    // The other hosts are then served by a second socket, which is replaced whenever it is full in turn.
    if (m_overflow >= 0 && write(m_overflow, data, to))
        return;
    closeDescriptor(std::exchange(m_overflow, openDescriptor()));
    write(m_overflow, data, to);
}

void DatagramSocket::send(std::span<const Datagram> datagrams)
{
    // One call for many datagrams spares a system call per unit, which is much of what a frame costs.
    constexpr std::size_t MostAtOnce = 1024;
    if (datagrams.empty() || !open())
        return;
    auto& [addresses, pieces, headers] = *m_outgoing;
    headers.resize(std::max(headers.size(), std::min(datagrams.size(), MostAtOnce)));
    std::size_t next = 0;
    while (next < datagrams.size()) {
        const std::span<const Datagram> part = datagrams.subspan(next, std::min(datagrams.size() - next, MostAtOnce));
        addresses.clear();
        pieces.clear();
        for (const Datagram& datagram : part) {
            addresses.push_back(socketAddress(datagram.address, datagram.port));
            // The system only reads what it sends.
            pieces.push_back({const_cast<std::uint8_t*>(datagram.data.data()), datagram.data.size()});
        }
        for (std::size_t n = 0; n < part.size(); ++n) {
            headers[n] = {};
            headers[n].msg_hdr.msg_name = &addresses[n];
            headers[n].msg_hdr.msg_namelen = sizeof(sockaddr_in);
            headers[n].msg_hdr.msg_iov = &pieces[n];
            headers[n].msg_hdr.msg_iovlen = 1;
        }
        const int sent = sendmmsg(m_descriptor, headers.data(), part.size(), 0);
        if (sent > 0) {
            next += sent;
            continue;
        }
        // The first of them could not leave: alone it finds room elsewhere, or is lost as a single send would be.
        send(part.front().data, part.front().address, part.front().port);
        ++next;
    }
}

void DatagramSocket::broadcast(QByteArrayView data, std::uint16_t port)
{
    std::set<std::uint32_t> addresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!interface.flags().testFlags(QNetworkInterface::IsUp | QNetworkInterface::CanBroadcast))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (!entry.broadcast().isNull())
                addresses.insert(entry.broadcast().toIPv4Address());
        }
    }
    for (const std::uint32_t address : addresses)
        send({reinterpret_cast<const std::uint8_t*>(data.data()), static_cast<size_t>(data.size())}, address, port);
}

void DatagramSocket::drain()
{
    // A flood must not keep the main loop here; what is left raises the notifier again.
    constexpr int MostAtOnce = 256;
    std::array<char, 2048> buffer{};
    for (int count = 0; count < MostAtOnce; ++count) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t size =
            recvfrom(m_descriptor, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (size < 0)
            return;
        emit received(QByteArray(buffer.data(), size), QHostAddress(ntohl(from.sin_addr.s_addr)).toString(),
                      ntohs(from.sin_port));
    }
}

}  // namespace lumivesta
