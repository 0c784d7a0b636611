#include "platform/screen.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <xcb/xcb.h>

namespace lumivesta {

namespace {

xcb_connection_t* readableDisplay()
{
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Wayland's X server has a root window too, but that does not show the screen.
    return x11 && qgetenv("XDG_SESSION_TYPE") != "wayland" ? x11->connection() : nullptr;
}

QImage::Format formatOf(int depth)
{
    switch (depth) {
    case 16:
        return QImage::Format_RGB16;
    case 24:
    case 32:
        return QImage::Format_RGB32;
    case 30:
        return QImage::Format_RGB30;
    default:
        return QImage::Format_Invalid;
    }
}

int centreOf(int cell, int cells, int length)
{
    return (2 * cell + 1) * length / (2 * cells);
}

}  // namespace

std::vector<QRgb> sampleScreen(int columns, int rows)
{
    xcb_connection_t* display = readableDisplay();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!display || !screen)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(display)).data->root;
    const QRect area(screen->geometry().topLeft(), screen->size() * screen->devicePixelRatio());
    // Only as far as the last sample, since a scaled screen's size can be a pixel too large.
    const int width = centreOf(columns - 1, columns, area.width()) + 1;

    // Single lines, all asked for before the first is awaited: Qt's own grab would cost several round trips for each.
    std::vector<xcb_get_image_cookie_t> requests(rows);
    for (int row = 0; row < rows; ++row) {
        const auto y = static_cast<int16_t>(area.y() + centreOf(row, rows, area.height()));
        requests[row] = xcb_get_image(display, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(area.x()), y,
                                      static_cast<uint16_t>(width), 1, ~0U);
    }

    std::vector<QRgb> samples;
    for (const xcb_get_image_cookie_t request : requests) {
        const std::unique_ptr<xcb_get_image_reply_t, void (*)(void*)> reply(
            xcb_get_image_reply(display, request, nullptr), std::free);
        if (!reply)
            continue;
        const QImage line(xcb_get_image_data(reply.get()), width, 1, xcb_get_image_data_length(reply.get()),
                          formatOf(reply->depth));
        for (int column = 0; column < columns && !line.isNull(); ++column)
            samples.push_back(line.pixel(centreOf(column, columns, area.width()), 0));
    }
    return samples;
}

}  // namespace lumivesta
