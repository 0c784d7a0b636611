#pragma once

#include <QTextBrowser>

namespace lumivesta {

/// Shows the product's news page.
class NewsView : public QTextBrowser {
    Q_OBJECT

public:
    explicit NewsView(QWidget* parent);

    /// Fetches the page in the user's language. Nothing follows a failure.
    void loadNews();

    QUrl newsAddress;

signals:
    void loaded();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace lumivesta
