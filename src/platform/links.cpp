#include "platform/links.h"

#include <QHostAddress>
#include <QUrl>

#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>

namespace lumivesta {

std::optional<unsigned> linkIndex(const QString& link)
{
    if (link.isEmpty() || link.contains(QChar(0)))
        return std::nullopt;
    // The system's reader of addresses, which takes the link of a link-local one as every tool of the system does.
    const QByteArray address = "fe80::%" + link.toUtf8();
    const addrinfo hints{.ai_flags = AI_NUMERICHOST, .ai_family = AF_INET6};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.constData(), nullptr, &hints, &found) != 0)
        return std::nullopt;
    const unsigned index = reinterpret_cast<const sockaddr_in6*>(found->ai_addr)->sin6_scope_id;
    freeaddrinfo(found);
    return index == 0 ? std::nullopt : std::optional(index);
}

QString hostInUrl(const QString& address)
{
    const QString text = address.trimmed();
    if (text.startsWith('[') || QHostAddress(text).protocol() != QAbstractSocket::IPv6Protocol)
        return address;
    const qsizetype mark = text.indexOf('%');
    if (mark < 0)
        return '[' + text + ']';
    return '[' + text.first(mark) + "%25" + QUrl::toPercentEncoding(text.sliced(mark + 1)) + ']';
}

QString linkName(unsigned index)
{
    char name[IF_NAMESIZE] = {};
    return if_indextoname(index, name) ? QString::fromUtf8(name) : QString::number(index);
}

}  // namespace lumivesta
