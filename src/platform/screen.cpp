#include "platform/screen.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace lumivesta {

std::vector<QRgb> sampleScreen(int columns, int rows)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Wayland's X server lets its root window be read, but that window does not show the screen.
    if (!screen || (QGuiApplication::platformName() == "xcb" && qgetenv("XDG_SESSION_TYPE") == "wayland"))
        return {};
    const auto centre = [](int cell, int cells, int length) { return (2 * cell + 1) * length / (2 * cells); };
    const QSize size = screen->size();
    std::vector<QRgb> samples;
    // Line by line, which costs a fraction of grabbing the whole screen.
    for (int row = 0; row < rows; ++row) {
        const QImage line = screen->grabWindow(0, 0, centre(row, rows, size.height()), size.width(), 1).toImage();
        if (line.isNull())
            return {};
        for (int column = 0; column < columns; ++column)
            samples.push_back(line.pixel(centre(column, columns, line.width()), 0));
    }
    return samples;
}

}  // namespace lumivesta
