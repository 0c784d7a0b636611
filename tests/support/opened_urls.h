#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

namespace lumivesta {

/// Takes the addresses of one scheme that the program would hand to the desktop.
class OpenedUrls : QObject {
    Q_OBJECT

public:
    explicit OpenedUrls(const QString& scheme) : m_scheme(scheme)
    {
        QDesktopServices::setUrlHandler(scheme, this, "take");
    }

    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(m_scheme); }

    QList<QUrl> urls;

private:
    Q_INVOKABLE void take(const QUrl& url) { urls << url; }

    QString m_scheme;
};

}  // namespace lumivesta
