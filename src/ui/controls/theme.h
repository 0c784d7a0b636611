#pragma once

#include <QColor>
#include <QFont>

class QPainter;

namespace lumivesta {

inline namespace LumivestaLightModule {
/// The common text size, in pixels.
inline constexpr int theTextSize = 13;
}  // namespace LumivestaLightModule

namespace colours {
inline constexpr QColor Beige{0xE0, 0xD8, 0xD0};
inline constexpr QColor LightStripe{0xEF, 0xEF, 0xEF};
inline constexpr QColor Red{0x85, 0x22, 0x00};
inline constexpr QColor DarkRed{0x33, 0x0B, 0x00};
}  // namespace colours

/// Fixes style, colours and font whatever the desktop's theme, and makes the wheel scroll pages instead of changing
/// the slider, popup or tab that happens to be under the pointer.
void applyTheme();

QFont uiFont(int pixelSize, bool bold = false);

/// Draws plain text on one line from the left end of its baseline.
void drawText(QPainter& painter, QPoint baseline, const QString& text, const QFont& font, QColor colour);

/// The same in the common font, shortened with an ellipsis where it would pass `right`.
void drawFittedText(QPainter& painter, QPoint baseline, int right, const QString& text, int pixelSize, QColor colour);

/// A name as the caption of a check box, button, tab or group box, where "&" would mark a mnemonic.
QString plainCaption(QString text);

}  // namespace lumivesta
