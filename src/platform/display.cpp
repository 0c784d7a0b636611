#include "platform/display.h"

#include <QFileInfo>

namespace lumivesta {

namespace {

/// The value that follows an option of Qt's, as in "-platform offscreen"; empty when it is not given.
QString optionValue(const QStringList& arguments, const QString& option)
{
    const qsizetype at = arguments.indexOf(option);
    return at >= 1 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

}  // namespace

bool findsADisplay(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QString platforms = optionValue(arguments, "-platform");
    if (platforms.isEmpty())
        platforms = environment.value("QT_QPA_PLATFORM");
    const bool waylandNamed = !environment.value("WAYLAND_DISPLAY").isEmpty();
    if (platforms.isEmpty())
        platforms = waylandNamed || environment.value("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb" : "xcb";
    const bool x11 = !environment.value("DISPLAY").isEmpty() || !optionValue(arguments, "-display").isEmpty();
    const QString runtime = environment.value("XDG_RUNTIME_DIR");
    const bool wayland = waylandNamed || (!runtime.isEmpty() && QFileInfo::exists(runtime + "/wayland-0"));
    for (const QString& platform : platforms.split(';', Qt::SkipEmptyParts)) {
        // A name may carry options of its own: "xcb:nograb".
        const QString name = platform.section(':', 0, 0).trimmed();
        if (name == "xcb" ? x11 : name.startsWith("wayland") ? wayland : true)
            return true;
    }
    return false;
}

}  // namespace lumivesta
