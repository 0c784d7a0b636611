#include "ui/main/news_view.h"

#include "core/ui_texts.h"
#include "platform/http_fetch.h"

#include <QDesktopServices>

namespace lumivesta {

NewsView::NewsView(QWidget* parent)
    : QTextBrowser(parent), newsAddress(NewsPages.isEmpty() ? QUrl() : QUrl(NewsPages.toString() + t_Language()))
{
    setFrameShape(QFrame::NoFrame);
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (const QUrl target = newsAddress.resolved(link); target.scheme() == "http" || target.scheme() == "https")
            QDesktopServices::openUrl(target);
    });
}

void NewsView::loadNews()
{
    if (newsAddress.isEmpty())
        return;
    fetch({.url = newsAddress, .maxBytes = 1 << 20}, this, [this](const FetchResult& page) {
        if (!page.ok())
            return;
        setHtml(QString::fromUtf8(page.body));
        emit loaded();
    });
}

/// Answers with no bytes rather than with nothing, or the page could make Qt read local files.
QVariant NewsView::loadResource(int, const QUrl&)
{
    return QByteArray("");
}

}  // namespace lumivesta
