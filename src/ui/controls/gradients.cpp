#include "ui/controls/gradients.h"

#include "core/numbers.h"

#include <QPainter>

namespace lumivesta {

namespace {

QColor mix(QColor a, double weightOfA, QColor b, double weightOfB)
{
    const auto part = [&](int ofA, int ofB) { return toInteger(ofA * weightOfA + ofB * weightOfB); };
    return {part(a.red(), b.red()), part(a.green(), b.green()), part(a.blue(), b.blue())};
}

}  // namespace

QImage CreateGradient(int width, int height, const std::vector<ColourStop>& stops, bool vertical)
{
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    int start = 0;
    for (size_t k = 1; k < stops.size(); ++k) {
        const int count = toInteger(stops[k].position * (vertical ? height : width) - start);
        for (int j = 0; j <= count; ++j) {
            const double along = count == 0 ? 0 : static_cast<double>(j) / count;
            const QRect line = vertical ? QRect(0, start + j, width, 1) : QRect(start + j, 0, 1, height);
            painter.fillRect(line, mix(stops[k - 1].colour, 1 - along, stops[k].colour, along));
        }
        start += count;
    }
    return picture;
}

void HighlightRowWithGradient(QPainter& painter, QRect cell, const RowGradient& gradient)
{
    const double height = cell.height();
    for (int y = 0; y < cell.height(); ++y) {
        const QColor blend = mix(gradient.bottom, y / height, gradient.top, (height - y) / height);
        painter.fillRect(cell.left(), cell.top() + y, cell.width(), 1, y == 0 ? gradient.topLine : blend);
    }
}

}  // namespace lumivesta
