#include "web/pages/media_stream.h"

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

bool isInDataFolder(const QFileInfo& file)
{
    const QString folder = QFileInfo(prefs::prefsfolder()).canonicalFilePath();
    return !folder.isEmpty() && file.absoluteFilePath().startsWith(folder + '/');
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
    const QString target = QFileInfo(path).canonicalFilePath();
    const QFileInfo file(target);
    if (!file.isFile() || !FileTypes1::matches(file.fileName(), FileTypes1::typesOf(family)) || isInDataFolder(file))
        return answerNotFound(exchange);
    exchange.response.setHeader("Content-Type", echoContentType(file.fileName()));
    exchange.response.setHeader("Content-Range", markup("bytes 0-", file.size(), '/', file.size()));
    if (const QByteArray range = exchange.request.getRequestHeader("Range"); !range.isEmpty() && !range.contains('-'))
        return exchange.answerWithLength(HttpStatus::NotImplemented, {});
    answerFile(exchange, file);
}

QByteArray playerAnchor(int row)
{
    return markup("#S", row, R"(" name="S)", row + 3);
}

}  // namespace lumivesta
