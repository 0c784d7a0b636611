#include "app/app.h"
#include "app/application.h"
#include "core/prefs.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/termination.h"
#include "ui/controls/message_boxes.h"

#include <QMessageBox>
#include <csignal>
#include <cstdio>
#include <optional>

namespace {

int refuseToStart(const QString& reason)
{
    std::fprintf(stderr, "%s\n", qPrintable(reason));
    QMessageBox* box = lumivesta::makeMessageBox(reason, nullptr);
    lumivesta::onTerminationRequest(box, [box] { box->close(); });
    box->exec();
    return EXIT_FAILURE;
}

/// Before the application object, which would abort without a display.
bool hasADisplay(int argc, char** argv)
{
    QStringList arguments;
    for (int n = 0; n < argc; ++n)
        arguments << QString::fromLocal8Bit(argv[n]);
    return lumivesta::findsADisplay(arguments, QProcessEnvironment::systemEnvironment());
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace lumivesta;

    if (!hasADisplay(argc, argv)) {
        std::fprintf(stderr, "%s\n", qPrintable(needsAScreen("neither DISPLAY nor WAYLAND_DISPLAY names one")));
        return EXIT_FAILURE;
    }
    useOneHeap();
    // A peer that hangs up must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    std::optional<DisplayGuard> lookingForTheDisplay(std::in_place);
    const Application application(argc, argv);
    lookingForTheDisplay.reset();

    makePrivateFolder(prefs::prefsfolder());
    const FolderLock lock(prefs::prefsfolder());
    if (lock.heldByAnother())
        return refuseToStart("Lumivesta is already running on " + prefs::prefsfolder() + ".");

    try {
        const App app;
        return Application::exec();
    } catch (const UnreadableDocument& failure) {
        return refuseToStart(failure.what());
    }
}
