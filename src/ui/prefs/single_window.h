#pragma once

#include "ui/main/main_window.h"

namespace lumivesta {

/// The open window of that class, or a new one that is yet to be shown. It lives until it is closed.
template <typename Window>
Window* theWindow()
{
    // A closed window lingers, hidden, until the main loop deletes it; only the newest can be open.
    const auto windows = mainWindow()->findChildren<Window*>(Qt::FindDirectChildrenOnly);
    if (!windows.isEmpty() && !windows.last()->isHidden())
        return windows.last();
    auto* window = new Window(mainWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

inline void bringToFront(QWidget* window)
{
    window->showNormal();
    window->raise();
    window->activateWindow();
}

template <typename Window>
Window* showWindow()
{
    Window* window = theWindow<Window>();
    bringToFront(window);
    return window;
}

}  // namespace lumivesta
