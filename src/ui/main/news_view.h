#pragma once

#include "core/product.h"

#include <QTextBrowser>

namespace lumivesta {

inline namespace LumivestaLightModule {
/// The folder of the news pages, each named by its language code. Empty when the build names none.
inline QUrl NewsPages{product::NewsUrl};
}  // namespace LumivestaLightModule

/// Shows the product's news page.
class NewsView : public QTextBrowser {
    Q_OBJECT

public:
    explicit NewsView(QWidget* parent);

    /// Fetches the page in the user's language. Nothing follows a failure, nor an address that is empty.
    void loadNews();

    QUrl newsAddress;

signals:
    void loaded();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace lumivesta
