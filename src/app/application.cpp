#include "app/application.h"

#include "core/notices.h"
#include "core/pictures.h"
#include "platform/files.h"
#include "ui/controls/theme.h"

#include <QIcon>

namespace lumivesta {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("Lumivesta");
    setDesktopFileName("lumivesta");
    setQuitOnLastWindowClosed(false);
    if (m_translator.load(QLocale(), "lumivesta", "_", resourceFolder()))
        installTranslator(&m_translator);
    applyTheme();
    setWindowIcon(QPixmap::fromImage(pictures::appletouchicon()));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        showMessage(QString("An unexpected error occurred: ") + failure.what());
        return false;
    }
}

}  // namespace lumivesta
