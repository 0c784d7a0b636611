#pragma once

#include <QProcessEnvironment>
#include <QStringList>

namespace lumivesta {

/// Whether Qt, started with these arguments in this environment, would find a display for its windows; without one it
/// aborts, advising a reinstall. Of the platforms that it would try (those that "-platform" or QT_QPA_PLATFORM names,
/// else X11, after Wayland where WAYLAND_DISPLAY or the session's type names that), X11 needs DISPLAY or "-display",
/// and Wayland WAYLAND_DISPLAY or its first socket; others, such as "offscreen" or "vnc", need none.
bool findsADisplay(const QStringList& arguments, const QProcessEnvironment& environment);

}  // namespace lumivesta
