#include "web/pages/media_stream.h"

#include "alarm/alarm_document.h"
#include "core/file_types.h"
#include "core/prefs.h"
#include "web/file_answers.h"
#include "web/page_frame.h"

#include <QFileInfo>

namespace lumivesta {

namespace {

void answerNotFound(Exchange& exchange)
{
    exchange.answer(HttpStatus::NotFound, "<html><p>404 Page Not Found</p></html>");
}

/// The data folder holds the secrets, and the recordings folder what the cameras saw.
bool liesInAPrivateFolder(const ReadOnlyFile& file)
{
    return file.liesIn(prefs::prefsfolder()) || file.liesIn(Alarmrecloc());
}

}  // namespace

bool admitToMedia(Exchange& exchange, bool shared, const char* formAction)
{
    if (!shared)
        answerNotFound(exchange);
    return shared && admit(exchange, formAction, AcceptRanges::Bytes);
}

void answerMedia(Exchange& exchange, const QString& path, QStringView family)
{
    // What a location finally leads to, links followed, is what is judged and sent: a link's own name says nothing.
    std::optional<ReadOnlyFile> file = ReadOnlyFile::openForTheRemote(path, ReadOnlyFile::Links::Follow);
    const QString name = file ? QFileInfo(file->path()).fileName() : QString();
    if (!file || !FileTypes1::matches(name, FileTypes1::typesOf(family)) || liesInAPrivateFolder(*file))
        return answerNotFound(exchange);
    exchange.response.isMedia = true;
    exchange.response.setHeader("Content-Type", echoContentType(name));
    exchange.response.setHeader("Content-Range", markup("bytes 0-", file->size(), '/', file->size()));
    if (const QByteArray range = exchange.request.getRequestHeader("Range"); !range.isEmpty() && !range.contains('-'))
        return exchange.answerWithLength(HttpStatus::NotImplemented, {});
    answerFile(exchange, std::move(*file));
}

QByteArray playerAnchor(int row)
{
    return markup("#S", row, R"(" name="S)", row + 3);
}

}  // namespace lumivesta
