#include "platform/display.h"

#include <QLoggingCategory>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace lumivesta {

namespace {

/// Qt's loader says here, when asked for its debug lines, why a plugin's library would not load; it says nothing
/// of it otherwise.
constexpr char LoaderCategory[] = "qt.core.library";
constexpr char PluginCategory[] = "qt.qpa.plugin";

QtMessageHandler passedOn = nullptr;
QLoggingCategory::CategoryFilter filteredBefore = nullptr;
/// Whether the loader's debug lines were asked for (QT_DEBUG_PLUGINS, the logging rules): then they are passed on.
bool loaderLinesWanted = false;
/// What Qt said of its platforms while it looked for one: the kind, the category, the text.
QList<std::tuple<QtMsgType, QByteArray, QString>> held;

void alsoTheLoadersReasons(QLoggingCategory* category)
{
    filteredBefore(category);
    if (qstrcmp(category->categoryName(), LoaderCategory) == 0) {
        // QT_DEBUG_PLUGINS asks for them past the rules.
        loaderLinesWanted = category->isDebugEnabled() || qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") > 0;
        category->setEnabled(QtDebugMsg, true);
    }
}

void whileThePlatformIsChosen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QByteArrayView category(context.category ? context.category : "");
    // Any fatal word while the application object is made ends it for want of a screen: a plugin that is missing or
    // would not load, or one that loaded and found no display, framebuffer or EGL device to use.
    if (type == QtFatalMsg) {
        QList<std::pair<QByteArray, QString>> said;
        for (const auto& [_, heldCategory, text] : held)
            said.append({heldCategory, text});
        if (!message.contains("platform plugin"))
            said.append({category.toByteArray(), message});
        std::fprintf(stderr, "%s\n", qPrintable(needsAScreen(whyNoScreen(said))));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (category == LoaderCategory && type == QtDebugMsg) {
        if (message.contains(" cannot load: "))
            held.append({type, category.toByteArray(), message});
        if (loaderLinesWanted)
            passedOn(type, context, message);
    } else if (type != QtFatalMsg && category.startsWith("qt.qpa")) {
        held.append({type, category.toByteArray(), message});
    } else {
        passedOn(type, context, message);
    }
}

QString withoutFullStop(QString text)
{
    text = text.trimmed();
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

}  // namespace

QString needsAScreen(const QString& why)
{
    return "Lumivesta needs a screen, and " + why +
           ": start it on the desktop, over ssh -X, or with DISPLAY=:0 for the computer's own screen.";
}

QString whyNoScreen(const QList<std::pair<QByteArray, QString>>& said)
{
    // A platform's own words (qt.qpa.xcb, qt.qpa.wayland) mean that its plugin loaded and found no display to reach;
    // the plugin loader's, that a plugin is missing or would not start; the library loader's say why one would not.
    QStringList words, unstarted, reasons;
    bool reached = false;
    for (const auto& [category, text] : said) {
        if (category == LoaderCategory) {
            reasons << withoutFullStop(text.section(" cannot load: ", 1));
        } else if (category == PluginCategory && text.startsWith("Could not load the Qt platform plugin")) {
            unstarted << withoutFullStop(text);
        } else {
            words << withoutFullStop(text);
            reached = reached || category != PluginCategory;
        }
    }
    if (words == QStringList{"could not connect to display"})
        return "neither DISPLAY nor WAYLAND_DISPLAY names one";
    // Then a plugin that was found but could not start says no more than its platform's lines before.
    if (reached)
        return "it cannot reach the one that it was given (" + words.join("; ") + ")";
    words << unstarted << reasons;
    return "Qt could not load a platform plugin for it" + (words.isEmpty() ? QString() : " (" + words.join("; ") + ")");
}

DisplayGuard::DisplayGuard()
{
    passedOn = qInstallMessageHandler(whileThePlatformIsChosen);
    filteredBefore = QLoggingCategory::installFilter(alsoTheLoadersReasons);
}

DisplayGuard::~DisplayGuard()
{
    QLoggingCategory::installFilter(filteredBefore);
    qInstallMessageHandler(passedOn);
    for (const auto& [type, category, text] : std::exchange(held, {}))
        if (category != LoaderCategory)
            passedOn(type, QMessageLogContext(nullptr, 0, nullptr, category.constData()), text);
}

}  // namespace lumivesta
