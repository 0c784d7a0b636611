#include "platform/listening_socket.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace lumivesta {

namespace {

using namespace std::chrono_literals;

/// Enough for a browser that opens a page with its pictures, or for the cameras that call at once, in one turn of
/// the main loop; what waits beyond them is accepted in the next turns, after everything else has had its go.
constexpr int MostAcceptedInATurn = 16;

/// The queue of connections that the system has completed and this program has yet to accept.
constexpr int Backlog = 100;

/// Of the descriptors that the program may hold, those that the connections leave to the rest of it: a thread cannot
/// start without one (its event loop then ends the program), nor can a helper, a recording or a request.
constexpr rlim_t MostReserved = 64;

/// The first descriptor of the reserve. Descriptors are handed out lowest first, so the number that a connection gets
/// tells how many are held.
int firstReserved()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= rlim_t(INT_MAX))
        return INT_MAX;
    return int(limit.rlim_cur - std::min(MostReserved, limit.rlim_cur / 2));
}

/// Where the system has no IPv6, a socket of that kind cannot even be opened.
int listeningDescriptor(quint16 port)
{
    const int on = 1;
    const int off = 0;
    if (const int descriptor = socket(AF_INET6, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); descriptor >= 0) {
        const sockaddr_in6 any{.sin6_family = AF_INET6, .sin6_port = htons(port), .sin6_addr = in6addr_any};
        setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        setsockopt(descriptor, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
        if (bind(descriptor, reinterpret_cast<const sockaddr*>(&any), sizeof any) == 0)
            return descriptor;
        const int error = errno;
        ::close(descriptor);
        if (error != EADDRNOTAVAIL && error != EAFNOSUPPORT)
            return -1;
    }
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    const sockaddr_in any{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_ANY)}};
    setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&any), sizeof any) == 0)
        return descriptor;
    ::close(descriptor);
    return -1;
}

/// Errors of a connection that came and went before it was accepted, or of the network it came over: the next one
/// may be fine.
bool isTheConnections(int error)
{
    switch (error) {
    case ECONNABORTED:
    case EPROTO:
    case EPERM:
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENONET:
    case ENOPROTOOPT:
    case EOPNOTSUPP:
        return true;
    default:
        return false;
    }
}

}  // namespace

int movedDown(int descriptor)
{
    const int lower = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (lower < 0)
        return descriptor;
    ::close(lower < descriptor ? descriptor : lower);
    return std::min(lower, descriptor);
}

ListeningSocket::ListeningSocket(std::function<void(int descriptor, bool spare)> accepted)
    : m_accepted(std::move(accepted))
{
    m_resume.setSingleShot(true);
    m_resume.setInterval(1s);
    connect(&m_resume, &QTimer::timeout, this, &ListeningSocket::resume);
}

void ListeningSocket::resume()
{
    m_resume.stop();
    if (m_notifier)
        m_notifier->setEnabled(true);
}

ListeningSocket::~ListeningSocket()
{
    close();
}

bool ListeningSocket::listen(quint16 port)
{
    close();
    const int descriptor = listeningDescriptor(port);
    if (descriptor < 0 || ::listen(descriptor, Backlog) != 0) {
        if (descriptor >= 0)
            ::close(descriptor);
        return false;
    }
    m_descriptor = descriptor;
    connect(&m_notifier.emplace(descriptor, QSocketNotifier::Read), &QSocketNotifier::activated, this,
            &ListeningSocket::acceptSome);
    return true;
}

void ListeningSocket::close()
{
    m_resume.stop();
    m_notifier.reset();
    if (const int descriptor = std::exchange(m_descriptor, -1); descriptor >= 0)
        ::close(descriptor);
}

quint16 ListeningSocket::port() const
{
    sockaddr_in6 address{};
    socklen_t size = sizeof address;
    if (m_descriptor < 0 || getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 0;
    // The port lies at the same place in an IPv4 address.
    return ntohs(address.sin6_port);
}

/// Anything left waits in the system's queue, and the notifier, which stays on, calls again in the next turn.
void ListeningSocket::acceptSome()
{
    // Out of descriptors or memory, or close to it: asking again at once would only fail again, and hold the loop.
    // The connections wait in the system's queue meanwhile.
    const auto pause = [this] {
        m_notifier->setEnabled(false);
        m_resume.start();
    };
    const int reserved = firstReserved();
    for (int accepted = 0; accepted < MostAcceptedInATurn && isListening();) {
        const int descriptor = accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC);
        if (descriptor >= 0) {
            ++accepted;
            // One of the reserve is held no longer than it takes the function to weigh it.
            m_accepted(descriptor, descriptor < reserved);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return;
        } else if (errno != EINTR && !isTheConnections(errno)) {
            return pause();
        }
    }
}

}  // namespace lumivesta
