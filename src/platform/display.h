#pragma once

#include <QProcessEnvironment>
#include <QStringList>

namespace lumivesta {

/// Whether Qt, started with these arguments in this environment, would find a display for its windows; without one it
/// aborts, advising a reinstall. Of the platforms that it would try (those that "-platform" or QT_QPA_PLATFORM names,
/// else X11, after Wayland where WAYLAND_DISPLAY or the session's type names that), X11 needs DISPLAY or "-display",
/// and Wayland WAYLAND_DISPLAY or its first socket; others, such as "offscreen" or "vnc", need none.
bool findsADisplay(const QStringList& arguments, const QProcessEnvironment& environment);

/// The line that says that the program cannot show its windows, and how to give it a screen; `why` is what was
/// found instead, such as "neither DISPLAY nor WAYLAND_DISPLAY names one".
QString needsAScreen(const QString& why);

/// While it lives, Qt's abort for want of a display that the environment names but that cannot be reached (a server
/// that has gone, a stale DISPLAY over ssh, WAYLAND_DISPLAY without Qt's Wayland plugin) ends the program with
/// needsAScreen() and exit status 1 instead. Qt's own lines about its platforms are held meanwhile: they are told
/// within that line, or passed on as they came once the display was found.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    Q_DISABLE_COPY_MOVE(DisplayGuard)
};

}  // namespace lumivesta
