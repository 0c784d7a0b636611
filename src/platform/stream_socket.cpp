#include "platform/stream_socket.h"

#include "platform/files.h"
#include "platform/links.h"

#include <QHostAddress>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lumivesta {

QString peerAddressOf(int descriptor)
{
    sockaddr_storage storage{};
    socklen_t size = sizeof storage;
    auto* peer = reinterpret_cast<sockaddr*>(&storage);
    if (getpeername(descriptor, peer, &size) != 0)
        return {};
    QHostAddress address(peer);
    bool isIPv4 = false;
    if (const quint32 ipv4 = address.toIPv4Address(&isIPv4); isIPv4)
        return QHostAddress(ipv4).toString();
    // Qt leaves the link out, which tells a link-local address on one network from the same address on another.
    if (peer->sa_family == AF_INET6) {
        if (const auto link = reinterpret_cast<const sockaddr_in6*>(peer)->sin6_scope_id)
            address.setScopeId(linkName(link));
    }
    return address.toString();
}

namespace {

/// The result of a system call that was to move at least one byte.
std::optional<qint64> bytesMoved(ssize_t result)
{
    if (result > 0)
        return result;
    if (result < 0 && (errno == EAGAIN || errno == EINTR))
        return 0;
    return std::nullopt;
}

}  // namespace

StreamSocket::StreamSocket(int descriptor)
    : m_descriptor(descriptor), m_peerAddress(peerAddressOf(descriptor)), m_reading(descriptor, QSocketNotifier::Read),
      m_writing(descriptor, QSocketNotifier::Write)
{
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    const int on = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setInterest(Interest::None);
    connect(&m_reading, &QSocketNotifier::activated, this, &StreamSocket::readable);
    connect(&m_writing, &QSocketNotifier::activated, this, &StreamSocket::writable);
}

StreamSocket::~StreamSocket()
{
    setInterest(Interest::None);
    close(m_descriptor);
}

void StreamSocket::setInterest(Interest interest)
{
    m_reading.setEnabled(interest == Interest::Reading);
    m_writing.setEnabled(interest == Interest::Writing);
}

std::optional<QByteArray> StreamSocket::read()
{
    std::array<char, 65536> buffer;
    if (const auto count = bytesMoved(recv(m_descriptor, buffer.data(), buffer.size(), 0)))
        return QByteArray(buffer.data(), *count);
    return std::nullopt;
}

std::optional<qint64> StreamSocket::write(QByteArrayView bytes)
{
    return bytesMoved(send(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL));
}

std::optional<qint64> StreamSocket::write(const ReadOnlyFile& file, qint64 offset, qint64 count)
{
    off64_t position = offset;
    return bytesMoved(sendfile64(m_descriptor, file.descriptor(), &position, count));
}

qint64 StreamSocket::bytesInTransit() const
{
    int count = 0;
    ioctl(m_descriptor, SIOCOUTQ, &count);
    return count;
}

void StreamSocket::finishWriting()
{
    shutdown(m_descriptor, SHUT_WR);
}

}  // namespace lumivesta
