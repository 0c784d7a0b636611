#include "ui/prefs/prefs_window.h"

#include "alarm/alarm_document.h"
#include "core/ui_texts.h"
#include "ui/controls/theme.h"
#include "ui/prefs/alarm_prefs_page.h"
#include "ui/prefs/general_prefs_page.h"
#include "ui/prefs/single_window.h"
#include "ui/prefs/web_prefs_page.h"

#include <QTabWidget>

namespace lumivesta {

PrefsWindow::PrefsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("PrefsWindow");
    setWindowTitle(t_Preferences());

    TabPanel1 = makeControl<QTabWidget>(this, "TabPanel1", t_Preferences());
    auto* webPage = new WebPrefsPage;
    TabPanel1->addTab(webPage, plainCaption(t_Webinterfacesettings()));
    TabPanel1->addTab(new GeneralPrefsPage([webPage] { webPage->followMoviesSwitch(); }),
                      plainCaption(t_GeneralSettings()));
    m_alarmPage = new AlarmPrefsPage;
    TabPanel1->addTab(m_alarmPage, plainCaption(t_IPAlarmSettings()));

    auto* frame = new QVBoxLayout(this);
    frame->addWidget(TabPanel1);
    // As high as the fullest page needs, whatever the language.
    constexpr int Width = 700;
    setFixedSize(Width, frame->totalHeightForWidth(Width));
    move(parent->geometry().center() - rect().center());
}

void PrefsWindow::ListEmailAdresses()
{
    m_alarmPage->ListEmailAdresses();
}

void PrefsWindow::closeEvent(QCloseEvent*)
{
    saveAlarmDocument();
}

PrefsWindow* ShowPrefsWindow(PrefsTab tab)
{
    auto* window = showWindow<PrefsWindow>();
    window->TabPanel1->setCurrentIndex(static_cast<int>(tab));
    return window;
}

}  // namespace lumivesta
