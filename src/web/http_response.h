#pragma once

#include "platform/files.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

namespace lumivesta {

enum class HttpStatus {
    Ok = 200,
    PartialContent = 206,
    Unauthorized = 401,
    NotFound = 404,
    RangeNotSatisfiable = 416,
    ServerError = 500,
    NotImplemented = 501,
};

/// The bytes from `first` up to, but not including, `end`.
struct ByteRange {
    qint64 first = 0;
    qint64 end = 0;

    qint64 size() const { return end - first; }
};

struct HttpResponse {
    HttpStatus Statuscode = HttpStatus::NotImplemented;
    QList<std::pair<QByteArray, QByteArray>> ResponseHeaders;
    QByteArray body;

    /// These bytes of this file follow the head.
    std::optional<ReadOnlyFile> theFile;
    ByteRange fileRange;
    /// A song or movie, which a player asks for a part at a time, one part after another.
    bool isMedia = false;

    /// A header that is set again keeps its place.
    void setHeader(const QByteArray& name, const QByteArray& value);
    void setContentLength(qint64 bytes) { setHeader("Content-Length", QByteArray::number(bytes)); }

    /// Sets the three headers that every page and file begins with.
    void describe(const QByteArray& contentType, const QByteArray& cacheControl);

    /// The status line, the headers and the empty line.
    QByteArray echoResponseHeaders() const;
};

inline constexpr const char* CacheForAWeek = "max-age=604800";

/// The time in the form of the `Date` header.
QByteArray echoCookieDate(const QDateTime& time);

/// The media type for a file name's extension, or "?/?".
QByteArray echoContentType(const QString& fileName);

}  // namespace lumivesta
