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

/// The scheme and the host with its port: what stands before the first slash of the path.
QByteArray originOf(QByteArrayView url)
{
    const Cut scheme = cut(url, "://");
    return scheme.before.toByteArray() + "://" + cut(scheme.after, "/").before.toByteArray();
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
    // The remote has no TLS, and its own origin is what the browser asked for.
    const QByteArray own = "http://" + request.getRequestHeader("Host").toLower();
    constexpr const char* NamingAnOrigin[] = {"Origin", "Referer"};
    return std::ranges::any_of(NamingAnOrigin, [&](const char* name) {
        const QByteArray url = request.getRequestHeader(name).toLower();
        return !url.isEmpty() && originOf(url) != own;
    });
}

HttpRequest LoadRequestHeaders(QByteArrayView bytes)
{
    using enum HttpRequest::State;
    HttpRequest request;
    const qsizetype headEnd = bytes.first(std::min(bytes.size(), LongestRequestPart)).indexOf(HeadEnd);
    if (headEnd < 0) {
        request.state = bytes.size() < LongestRequestPart ? HeadIncomplete : HeadTooLong;
        return request;
    }
    readHead(request, bytes.first(headEnd));

    const qsizetype headSize = headEnd + HeadEnd.size();
    const qsizetype announced =
        std::max(toInteger(leadingNumber(request.getRequestHeader("Content-Length").constData())), 0);
    const QByteArrayView body = announced > 0 ? bytes.sliced(headSize) : QByteArrayView();
    if (announced > LongestRequestPart || body.size() > announced) {
        request.state = BodyTooLong;
        return request;
    }
    request.size = headSize + announced;
    request.state = body.size() < announced ? BodyIncomplete : Complete;
    if (request.state == Complete)
        readParameters(request, body);
    return request;
}

}  // namespace lumivesta
