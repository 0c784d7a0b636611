#include "web/http_request.h"

#include "core/numbers.h"

#include <algorithm>
#include <cctype>

namespace lumivesta {

namespace {

constexpr QByteArrayView LineEnd = "\r\n";
constexpr QByteArrayView HeadEnd = "\r\n\r\n";
constexpr qsizetype ShortestQuery = 3;

/// What stands before and after the first separator; without one, all stands before.
struct Cut {
    QByteArrayView before;
    QByteArrayView after;
    bool found;
};

Cut cut(QByteArrayView text, QByteArrayView separator)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return {text, {}, false};
    return {text.first(at), text.sliced(at + separator.size()), true};
}

/// Calls `take` with each item of a list, cut into its name and its value.
template <typename Take>
void forEachItem(QByteArrayView list, QByteArrayView between, QByteArrayView within, Take take)
{
    while (!list.isEmpty()) {
        const Cut item = cut(list, between);
        take(cut(item.before, within));
        list = item.after;
    }
}

QString urlDecoded(QByteArrayView text)
{
    const auto isHex = [&](qsizetype at) { return at < text.size() && std::isxdigit(static_cast<uchar>(text[at])); };
    QByteArray bytes;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == '%' && isHex(at + 1) && isHex(at + 2)) {
            bytes += QByteArray::fromHex(text.sliced(at + 1, 2).toByteArray());
            at += 2;
        } else {
            bytes += text[at] == '+' ? ' ' : text[at];
        }
    }
    return QString::fromUtf8(bytes);
}

/// A host and its port as `Host` gives them, or a URL after its scheme. The port is empty where none is written.
struct Authority {
    QByteArrayView host;
    QByteArrayView port;
};

/// An IPv6 address stands in brackets, since it holds colons of its own.
Authority authorityOf(QByteArrayView text)
{
    const qsizetype hostEnd = text.startsWith('[') ? text.indexOf(']') + 1 : text.indexOf(':');
    if (hostEnd < 0)
        return {text, {}};
    const QByteArrayView rest = text.sliced(hostEnd);
    return {text.first(hostEnd), rest.startsWith(':') ? rest.sliced(1) : rest};
}

/// Empty for a scheme that the remote cannot be reached by.
QByteArrayView defaultPort(QByteArrayView scheme)
{
    return scheme == "http" ? "80" : scheme == "https" ? "443" : QByteArrayView();
}

/// Whether the URL, in lower case, lies at the host and port of the `Host` header. Schemes are not compared: behind a
/// front that adds TLS, the browser's pages are https while the remote itself speaks http. Where `Host` names no
/// port, the browser asked for the default port of the scheme that it used.
bool liesAtHost(QByteArrayView url, QByteArrayView hostHeader)
{
    const Cut scheme = cut(url, "://");
    const QByteArrayView schemesPort = defaultPort(scheme.before);
    const Authority theirs = authorityOf(cut(scheme.after, "/").before);
    const Authority own = authorityOf(hostHeader);
    const auto port = [&](const Authority& authority) {
        return authority.port.isEmpty() ? schemesPort : authority.port;
    };
    return scheme.found && !schemesPort.isEmpty() && !own.host.isEmpty() && theirs.host == own.host &&
           port(theirs) == port(own);
}

void readParameters(HttpRequest& request, QByteArrayView text)
{
    forEachItem(text, "&", "=", [&](const Cut& item) {
        if (item.found)
            request.RequestParameters.insert(item.before.toByteArray(), urlDecoded(item.after));
    });
}

void readRequestLine(HttpRequest& request, QByteArrayView line)
{
    const Cut method = cut(line, " ");
    const QByteArrayView url = cut(method.after, " ").before;
    request.RequestMethod = method.before.toByteArray();
    request.RequestURL = url.toByteArray();

    const Cut path = cut(url, "?");
    const bool hasQuery = path.after.size() >= ShortestQuery;
    request.RequestPage = (hasQuery ? path.before : url).toByteArray().mid(1);
    if (hasQuery)
        readParameters(request, path.after);
}

void readHead(HttpRequest& request, QByteArrayView head)
{
    const Cut firstLine = cut(head, LineEnd);
    readRequestLine(request, firstLine.before);
    forEachItem(firstLine.after, LineEnd, ": ", [&](const Cut& header) {
        request.RequestHeaders.insert(header.before.toByteArray().toLower(), header.after.toByteArray());
    });
    const QByteArray cookies = request.getRequestHeader("Cookie");
    forEachItem(cookies, "; ", "=", [&](const Cut& cookie) {
        if (cookie.found)
            request.Cookies.insert(cookie.before.toByteArray(), cookie.after.toByteArray());
    });
}

}  // namespace

int HttpRequest::position(const char* name) const
{
    const QString text = getRequestParameter(name);
    return text.isEmpty() ? -1 : toInteger(leadingNumber(text));
}

bool comesFromAnotherOrigin(const HttpRequest& request)
{
    const QByteArray site = request.getRequestHeader("Sec-Fetch-Site").toLower();
    if (!site.isEmpty() && site != "same-origin" && site != "none")
        return true;
    // Its own origin is what the browser asked for.
    const QByteArray host = request.getRequestHeader("Host").toLower();
    constexpr const char* NamingAnOrigin[] = {"Origin", "Referer"};
    return std::ranges::any_of(NamingAnOrigin, [&](const char* name) {
        const QByteArray url = request.getRequestHeader(name).toLower();
        return !url.isEmpty() && !liesAtHost(url, host);
    });
}

HttpRequest LoadRequestHeaders(QByteArrayView bytes)
{
    RequestReader reader;
    reader.add(bytes);
    return reader.take();
}

HttpRequest::State RequestReader::add(QByteArrayView piece)
{
    using enum HttpRequest::State;
    if (m_request.state != HeadIncomplete && m_request.state != BodyIncomplete)
        return m_request.state;
    m_input += piece;
    if (m_request.state == HeadIncomplete)
        findHead();
    if (m_request.state == BodyIncomplete && m_input.size() >= m_headSize + m_announced)
        judgeBody();
    return m_request.state;
}

HttpRequest RequestReader::take()
{
    m_input.clear();
    m_searched = m_headSize = m_announced = 0;
    return std::exchange(m_request, {});
}

void RequestReader::findHead()
{
    using enum HttpRequest::State;
    // Its end may have begun in the piece before.
    const qsizetype from = std::max<qsizetype>(m_searched - (HeadEnd.size() - 1), 0);
    const QByteArrayView searched = QByteArrayView(m_input).first(std::min(m_input.size(), LongestRequestPart));
    const qsizetype headEnd = searched.indexOf(HeadEnd, from);
    m_examined += searched.size() - from;
    m_searched = searched.size();
    if (headEnd < 0) {
        m_request.state = m_input.size() < LongestRequestPart ? HeadIncomplete : HeadTooLong;
        return;
    }
    readHead(m_request, searched.first(headEnd));
    m_headSize = headEnd + HeadEnd.size();
    m_examined += m_headSize;
    m_announced = std::max(toInteger(leadingNumber(m_request.getRequestHeader("Content-Length").constData())), 0);
    m_request.state = m_announced > LongestRequestPart ? BodyTooLong : BodyIncomplete;
}

void RequestReader::judgeBody()
{
    using enum HttpRequest::State;
    if (m_announced == 0) {
        m_request.state = Complete;
    } else if (m_input.size() > m_headSize + m_announced) {
        m_request.state = BodyTooLong;
    } else {
        m_request.state = Complete;
        m_examined += m_announced;
        readParameters(m_request, QByteArrayView(m_input).sliced(m_headSize));
    }
}

}  // namespace lumivesta
