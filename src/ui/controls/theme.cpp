#include "ui/controls/theme.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QSlider>
#include <QTabBar>

namespace lumivesta {

namespace {

class WheelPasser : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel ||
            !(qobject_cast<QSlider*>(target) || qobject_cast<QComboBox*>(target) || qobject_cast<QTabBar*>(target)))
            return false;
        // Ignored, it goes on to the parent.
        event->ignore();
        return true;
    }
};

/// Two chevrons, for the button that holds the menus that do not fit in the menu bar.
QIcon chevrons(bool downwards)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    if (downwards) {
        painter.translate(16, 0);
        painter.rotate(90);
    }
    for (const int left : {4, 8})
        painter.drawPolyline(QPolygonF({QPointF(left, 4), QPointF(left + 4, 8), QPointF(left, 12)}));
    return QIcon(pixmap);
}

/// Ends a name that is too long for its label, check box, popup or group box with an ellipsis. Qt would cut it off in
/// the middle of a letter, and a centred one at both ends.
class ElidingStyle : public QProxyStyle {
public:
    ElidingStyle() : QProxyStyle("Fusion") {}

    /// Qt's own picture of the chevrons would be read with every image plug-in loaded, each for good, although the
    /// menu bar is made at start and rarely needs the button.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
            return chevrons(icon == SP_ToolBarVerticalExtensionButton);
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override
    {
        // A group box asks for more room than it has.
        const int room = std::min(rect.width(), painter->window().width());
        const int mnemonics = flags & Qt::TextShowMnemonic;
        const QFontMetrics metrics = painter->fontMetrics();
        const bool oneLine = !(flags & Qt::TextWordWrap) && !text.contains('\n');
        const bool tooLong = oneLine && metrics.size(mnemonics, text).width() > room;
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled,
                                  tooLong ? metrics.elidedText(text, Qt::ElideRight, room, mnemonics) : text, role);
    }
};

}  // namespace

void applyTheme()
{
    QApplication::setStyle(new ElidingStyle);
    // The style files its drawings under names that differ for every new control, and Qt 6.4 never forgets a name:
    // the cache would not be used again, and would grow with each panel that is opened.
    QPixmapCache::setCacheLimit(0);
    QPalette palette(QColor(0xEC, 0xE7, 0xE2), colours::Beige);
    palette.setColor(QPalette::Highlight, QColor(0xA8, 0x45, 0x20));
    // Or the slider of a channel that is off would look like the others.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xCC, 0xC6, 0xC0));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, colours::Red);
    palette.setColor(QPalette::PlaceholderText, Qt::gray);
    QApplication::setPalette(palette);
    QApplication::setFont(uiFont(theTextSize));
    qApp->installEventFilter(new WheelPasser(qApp));
}

QFont uiFont(int pixelSize, bool bold)
{
    QFont font("Liberation Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void drawText(QPainter& painter, QPoint baseline, const QString& text, const QFont& font, QColor colour)
{
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(baseline, text);
}

void drawFittedText(QPainter& painter, QPoint baseline, int right, const QString& text, int pixelSize, QColor colour)
{
    const QFont font = uiFont(pixelSize);
    drawText(painter, baseline, QFontMetrics(font).elidedText(text, Qt::ElideRight, right - baseline.x()), font,
             colour);
}

QString plainCaption(QString text)
{
    return text.replace('&', "&&");
}

}  // namespace lumivesta
