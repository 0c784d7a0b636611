#pragma once

#include <QColor>
#include <vector>

namespace lumivesta {

/// The colours at the centres of a grid over the main screen, row by row; none where the screen cannot be read.
std::vector<QRgb> sampleScreen(int columns, int rows);

}  // namespace lumivesta
