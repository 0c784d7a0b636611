#include "app/app.h"
#include "app/application.h"
#include "core/prefs.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/termination.h"
#include "ui/controls/message_boxes.h"

#include <QGuiApplication>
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

}  // namespace

int main(int argc, char** argv)
{
    using namespace lumivesta;

    useOneHeap();
    // A peer that hangs up must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    // Qt aborts, advising a reinstall, when it cannot start the platform that its options and variables choose.
    std::optional<DisplayGuard> choosingThePlatform(std::in_place);
    const Application application(argc, argv);
    // A platform can start with no screen, as one for a framebuffer that is not there; the first window would abort.
    if (QGuiApplication::screens().isEmpty())
        qFatal("no screens available");
    choosingThePlatform.reset();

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
