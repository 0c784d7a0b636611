#include "app/app.h"

#include "alarm/alarm_state.h"
#include "core/activity.h"
#include "core/light_state.h"
#include "core/notices.h"
#include "core/pictures.h"
#include "core/prefs.h"
#include "hue/bridge_discovery.h"
#include "platform/files.h"
#include "platform/media_support.h"
#include "platform/termination.h"
#include "ui/controls/message_boxes.h"
#include "ui/main/source_list.h"
#include "ui/main/source_list_contents.h"
#include "ui/media/gstreamer_notice.h"
#include "ui/navigation/navigation.h"
#include "ui/prefs/single_window.h"
#include "ui/prefs/update_window.h"
#include "units/level_senders.h"
#include "web/sharing.h"

#include <QApplication>
#include <QSessionManager>

namespace lumivesta {

namespace {

/// Says whether the key was empty.
bool setIfEmpty(const char* key, const QString& value)
{
    const bool empty = prefs::getprefsvalue(key).isEmpty();
    if (empty)
        prefs::setprefsvalue(key, value);
    return empty;
}

void writePreferenceDefaults()
{
    setIfEmpty("port", "8080");
    if (setIfEmpty("web", "1"))
        setIfEmpty("password", "");
    setIfEmpty("autoupdate", "1");
}

}  // namespace

App::Preparation::Preparation()
{
    // Queued, so that a box never opens in the middle of an operation, nor before the window that it belongs to.
    QObject::connect(
        notices(), &Notices::messageDue, &connections,
        [](const QString& text) {
            QWidget* active = QApplication::activeWindow();
            showMessageBox(text, active && !active->inherits("QDialog") ? active : mainWindow());
        },
        Qt::QueuedConnection);

    writePreferenceDefaults();
    for (const char* folder : {"www", "tmp"})
        makePrivateFolder(prefs::dataPath(folder));
    pictures::writeWebImages(prefs::dataPath("www"));
}

App::App()
{
    connectNavigation(&m_wiring);
    connectFooterActions(&m_wiring);
    ApplicationAddMenuHandlers();
    QObject::connect(MyScheduleTimer, &ScheduleTimer::dailyWorkDue, &m_wiring, checkForUpdatesQuietly);
    QObject::connect(MyScheduleTimer, &ScheduleTimer::dailyWorkDue, &m_wiring, DetectPhilipsHueBridge);
    QObject::connect(MyScheduleTimer, &ScheduleTimer::cameraCheckDue, MyCaMonitorThread, &CaMonitorThread::Run);

    const auto quit = [this] {
        closeWindows();
        QCoreApplication::exit();
    };
    QObject::connect(&m_window, &MainWindow::closed, &m_wiring, quit);
    onTerminationRequest(&m_wiring, quit);
    onSuddenExit(&m_wiring, [this] { m_window.CleanUpUI(); });
    // A logout can still be cancelled, so the main window stays and shows its selected row again.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &m_wiring, [this] {
        closeWindows();
        emit m_window.AppleListbox1->Change();
    });

    readSchedulePreferences();
    LogarithmScales = toInteger(prefs::number("LogarithmScales"));
    readSharingPreferences();
    readCameraPreferences();
    StartLumivestaLights();
    if (!canPlayAndMeter())
        showWindow<GetQTWindow>();
}

App::~App()
{
    closeWindows();
    EndCriticalActivityNow();
}

void App::StartLumivestaLights()
{
    UDPSock1Mode = openLightsDocument() ? UnitSocketMode::Idle : UnitSocketMode::Registering;
    openMoviesDocument();
    openAlarmDocument();

    MyDelayTimer->start();
    if (prefs::number("web") == 1)
        StartWebInterface();

    BuildAppleListBox();
    m_window.showAtStoredSize();
    m_window.AppleListbox1->setListIndex(1);
}

/// Lets every panel and every other window commit what the user has changed.
void App::closeWindows()
{
    m_window.CleanUpUI();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &m_window && window->isVisible())
            window->close();
    }
}

}  // namespace lumivesta
