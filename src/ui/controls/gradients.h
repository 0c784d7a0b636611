#pragma once

#include <QColor>
#include <QImage>
#include <vector>

class QPainter;

namespace lumivesta {

struct ColourStop {
    double position;  ///< 0 at the start of the gradient, 1 at its end
    QColor colour;
};

/// A picture that runs through the stops. The first stop lies at the start whatever its position says.
QImage CreateGradient(int width, int height, const std::vector<ColourStop>& stops, bool vertical);

/// A blend from top to bottom under a line of its own colour.
struct RowGradient {
    QColor top;
    QColor bottom;
    QColor topLine;
};

inline constexpr RowGradient GreyHighlight{{200, 200, 200}, {150, 150, 150}, {210, 210, 210}};

/// Marks the selected row of a list.
void HighlightRowWithGradient(QPainter& painter, QRect cell, const RowGradient& gradient = GreyHighlight);

}  // namespace lumivesta
