#include "platform/display.h"

#include <QFileInfo>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace lumivesta {

namespace {

/// The value that follows an option of Qt's, as in "-platform offscreen"; empty when it is not given.
QString optionValue(const QStringList& arguments, const QString& option)
{
    const qsizetype at = arguments.indexOf(option);
    return at >= 1 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

QtMessageHandler passedOn = nullptr;
/// What Qt said of its platforms while the display was looked for: the kind, the category, the text.
QList<std::tuple<QtMsgType, QByteArray, QString>> held;

bool isOfThePlatforms(const QMessageLogContext& context)
{
    return context.category && QByteArrayView(context.category).startsWith("qt.qpa");
}

void whileTheDisplayIsLookedFor(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && message.contains("platform plugin")) {
        QStringList why;
        // Not that a plugin that was found could not start: the lines before say why.
        for (const auto& [_, category, text] : held)
            if (!text.startsWith("Could not load the Qt platform plugin"))
                why << text.trimmed();
        std::fprintf(stderr, "%s\n",
                     qPrintable(needsAScreen(why.isEmpty() ? "it cannot reach the one that it was given"
                                                           : "it cannot reach the one that it was given (" +
                                                                 why.join("; ") + ")")));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (type != QtFatalMsg && isOfThePlatforms(context))
        held.append({type, context.category, message});
    else
        passedOn(type, context, message);
}

}  // namespace

QString needsAScreen(const QString& why)
{
    return "Lumivesta needs a screen, and " + why +
           ": start it on the desktop, over ssh -X, or with DISPLAY=:0 for the computer's own screen.";
}

DisplayGuard::DisplayGuard()
{
    passedOn = qInstallMessageHandler(whileTheDisplayIsLookedFor);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(passedOn);
    for (const auto& [type, category, text] : std::exchange(held, {}))
        passedOn(type, QMessageLogContext(nullptr, 0, nullptr, category.constData()), text);
}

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
