#include "web/http_response.h"

#include "platform/clock.h"

#include <QLocale>

namespace lumivesta {

namespace {

const char* echoStatus(HttpStatus status)
{
    switch (status) {
    case HttpStatus::Ok:
        return "200 OK";
    case HttpStatus::PartialContent:
        return "206 Partial Content";
    case HttpStatus::Unauthorized:
        return "401 Unauthorized";
    case HttpStatus::NotFound:
        return "404 Not Found";
    case HttpStatus::RangeNotSatisfiable:
        return "416 Requested Range Not Satisfiable";
    case HttpStatus::NotImplemented:
        return "501 Not Implemented";
    default:
        return "500 Server Error";
    }
}

constexpr std::pair<const char*, const char*> MediaTypes[] = {
    {".png", "image/png"},       {".jpg", "image/jpeg"}, {".mp4", "video/mp4"}, {".m4v", "video/mp4"},
    {".mov", "video/quicktime"}, {".mp3", "audio/mpeg"}, {".m4a", "audio/mp4"}, {".m4p", "audio/mp4"},
    {".aac", "audio/mp4"},       {".ogg", "video/ogg"},  {".css", "text/css"},  {".html", "text/html"},
};

}  // namespace

void HttpResponse::setHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& [knownName, knownValue] : ResponseHeaders) {
        if (knownName == name) {
            knownValue = value;
            return;
        }
    }
    ResponseHeaders.emplace_back(name, value);
}

void HttpResponse::describe(const QByteArray& contentType, const QByteArray& cacheControl)
{
    setHeader("Date", echoCookieDate(Clock::now()));
    setHeader("Content-Type", contentType);
    setHeader("Cache-Control", cacheControl);
}

QByteArray HttpResponse::echoResponseHeaders() const
{
    QByteArray head = QByteArray("HTTP/1.1 ") + echoStatus(Statuscode);
    for (const auto& [name, value] : ResponseHeaders)
        head += "\r\n" + name + ": " + value;
    return head + "\r\n\r\n";
}

QByteArray echoCookieDate(const QDateTime& time)
{
    return QLocale::c().toString(time.toUTC(), u"ddd, dd MMM yyyy HH:mm:ss 'GMT'").toLatin1();
}

QByteArray echoContentType(const QString& fileName)
{
    for (const auto& [extension, type] : MediaTypes) {
        if (fileName.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return type;
    }
    return "?/?";
}

}  // namespace lumivesta
