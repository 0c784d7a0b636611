#pragma once

#include "ui/main/main_window.h"

namespace lumivesta {

/// Brings the open window of that class to the front, or opens one. It lives until it is closed.
template <typename Window>
Window* showWindow()
{
    // A closed window lingers, hidden, until the main loop deletes it; only the newest can be open.
    const auto windows = mainWindow()->findChildren<Window*>(Qt::FindDirectChildrenOnly);
    Window* window = windows.isEmpty() || windows.last()->isHidden() ? new Window(mainWindow()) : windows.last();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace lumivesta
