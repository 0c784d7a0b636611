#include "web/file_answers.h"

#include "core/prefs.h"
#include "core/texts.h"
#include "web/login.h"

#include <QRegularExpression>
#include <charconv>

namespace lumivesta {

namespace {

constexpr qsizetype ShortestFileName = 5;

/// The digits at the start of a text; saturates.
std::optional<qint64> leadingCount(const QByteArray& text)
{
    if (text.isEmpty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    qint64 count = std::numeric_limits<qint64>::max();
    std::from_chars(text.begin(), text.end(), count);
    return count;
}

/// The files that the login page and a phone's home screen show.
bool isValidFile(const QString& name)
{
    return sameText(name, "logo.png") || sameText(name, "apple-touch-icon.png") || sameText(name, "favicon.ico");
}

bool isSnapshot(const QString& name)
{
    static const QRegularExpression pattern(R"((?i)^cam\d+\.jpg$)");
    return pattern.match(name).hasMatch();
}

bool maySee(Exchange& exchange, const QString& name)
{
    return isSnapshot(name) ? LoggedInAlarm(exchange) : LoggedIn(exchange) || isValidFile(name);
}

}  // namespace

std::optional<ByteRange> requestedRange(const QByteArray& header, qint64 filesize)
{
    const QByteArrayList ends = header.split('=').value(1).split('-');
    if (ends.size() < 2)
        return std::nullopt;
    const QByteArray from = ends[0].trimmed();
    const std::optional<qint64> to = leadingCount(ends[1].trimmed());

    ByteRange range{leadingCount(from).value_or(0), filesize};
    if (to && from.isEmpty())
        range.first = filesize - std::min(*to, filesize);
    else if (to && *to > filesize)
        return std::nullopt;
    else if (to)
        range.end = std::min(*to + 1, filesize);
    return range.size() > 0 ? std::optional(range) : std::nullopt;
}

void answerFile(Exchange& exchange, ReadOnlyFile file)
{
    const QByteArray header = exchange.request.getRequestHeader("Range");
    const auto range = header.isEmpty() ? ByteRange{0, file.size()} : requestedRange(header, file.size());
    if (!range)
        return exchange.answerWithLength(HttpStatus::RangeNotSatisfiable, {});

    HttpResponse& response = exchange.response;
    if (!header.isEmpty()) {
        response.setHeader("Content-Range",
                           QString("bytes %1-%2/%3").arg(range->first).arg(range->end - 1).arg(file.size()).toLatin1());
    }
    response.setContentLength(range->size());
    response.theFile = std::move(file);
    response.fileRange = *range;
    exchange.answer(header.isEmpty() ? HttpStatus::Ok : HttpStatus::PartialContent);
}

bool answerWebFile(Exchange& exchange)
{
    const QString name = QString::fromUtf8(exchange.request.RequestPage);
    if (name.size() < ShortestFileName || name.contains('/') || name.contains(QChar::Null) ||
        sameText(name, "lumivesta"))
        return false;
    std::optional<ReadOnlyFile> file =
        ReadOnlyFile::openForTheRemote(prefs::dataPath("www/" + name), ReadOnlyFile::Links::Refuse);
    if (!file || !maySee(exchange, name))
        return false;

    exchange.response.describe(echoContentType(name), CacheForAWeek);
    exchange.response.setHeader("Accept-Ranges", "bytes");
    answerFile(exchange, std::move(*file));
    return true;
}

}  // namespace lumivesta
