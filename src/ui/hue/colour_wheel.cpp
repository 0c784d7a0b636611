#include "ui/hue/colour_wheel.h"

#include "core/pictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace lumivesta {

ColourWheel::ColourWheel(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
}

void ColourWheel::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, pictures::colorwheel120x120());
}

void ColourWheel::mousePressEvent(QMouseEvent* event)
{
    pick(*event);
}

void ColourWheel::mouseMoveEvent(QMouseEvent* event)
{
    pick(*event);
}

void ColourWheel::pick(const QMouseEvent& event)
{
    // The square carries the wheel out to its corners, so a drag over the rim keeps its colour.
    const QImage square = pictures::colorsquare120x120();
    if (!event.buttons().testFlag(Qt::LeftButton) || square.isNull())
        return;
    const QPoint pixel = (event.position() * square.devicePixelRatio()).toPoint();
    emit picked(
        square.pixelColor(std::clamp(pixel.x(), 0, square.width() - 1), std::clamp(pixel.y(), 0, square.height() - 1)));
}

}  // namespace lumivesta
