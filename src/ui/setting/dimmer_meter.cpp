#include "ui/setting/dimmer_meter.h"

#include "core/numbers.h"
#include "ui/controls/theme.h"

#include <QPainter>

namespace lumivesta::meter {

namespace {

constexpr int Bars = 11;
constexpr int Pitch = Width / Bars;
constexpr int Margin = (Width - Bars * Pitch) / 2;
constexpr int Bottom = 54;
constexpr int DragInset = 6;
constexpr double CornerRadius = 2;
constexpr QColor Grey{0x99, 0x99, 0x99};
constexpr QColor Lit{0xFF, 0xF2, 0x00};

/// A staircase, whose first two steps are raised so that they still have an inside.
QRectF barRect(int bar)
{
    const int height = 2 * bar + 2 + std::max(2 - bar, 0);
    return QRectF(Margin + Pitch * bar, Bottom - height, Pitch - 3, height);
}

/// The last bar lights a little before the dimmer is full.
bool isLit(int bar, double dimmer)
{
    return dimmer * 1.088 >= bar / 10.0;
}

void fillBar(QPainter& painter, int bar, QColor colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(barRect(bar).adjusted(1, 1, -1, -1), CornerRadius - 1, CornerRadius - 1);
}

}  // namespace

double dimmerAtPress(int x)
{
    return static_cast<double>(x) / Width;
}

double dimmerAtDrag(int x)
{
    return std::clamp(static_cast<double>(x - DragInset) / (Width - DragInset), 0.0, 1.0);
}

void paint(QPainter& painter, std::optional<double> dimmer)
{
    painter.setRenderHint(QPainter::Antialiasing);
    fillBar(painter, 0, Grey);
    for (int bar = 0; bar < Bars; ++bar) {
        if (bar > 0 && dimmer && isLit(bar, *dimmer))
            fillBar(painter, bar, Lit);
        painter.setPen(dimmer ? colours::Red : Grey);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(barRect(bar).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadius, CornerRadius);
    }
    if (dimmer)
        drawText(painter, {5, 44}, formatNumber(*dimmer, u"#%"), uiFont(9), colours::Red);
}

}  // namespace lumivesta::meter
