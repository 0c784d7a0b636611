#include "core/light_state.h"
#include "core/ui_texts.h"
#include "ui/main/main_window.h"
#include "ui/main/menu_bar.h"
#include "ui/main/news_view.h"
#include "ui/main/source_list.h"
#include "ui/navigation/navigation.h"
#include "ui/prefs/about_window.h"
#include "ui/prefs/prefs_window.h"
#include "ui/prefs/single_window.h"
#include "ui/prefs/update_check.h"
#include "ui/prefs/update_window.h"
#include "ui/setting/setting_commands.h"
#include "ui/setting/transfer_dialogs.h"
#include "units/delay_timer.h"

#include <QDesktopServices>

namespace lumivesta {

namespace {

void detectunits_Action()
{
    UDPSock1Mode = UnitSocketMode::Registering;
    detectUnitsAndBridges();
}

void LatestNews_Action()
{
    MainWindow& window = *mainWindow();
    // Losing its selection makes the source list load the news.
    if (window.AppleListbox1->GetSelectedRow())
        return window.AppleListbox1->SelectRow(nullptr);
    window.CleanUpUI();
    window.MainHTMLViewer->loadNews();
}

void WebSiteItem_Action()
{
    QDesktopServices::openUrl(QUrl("http://" + t_WebSiteAddress()));
}

}  // namespace

void ApplicationAddMenuHandlers()
{
    MainMenuBar& menus = *mainWindow()->menus;
    menus.bind("about_llumivesta", showWindow<AboutWD>);
    menus.bind("Preferences", showWindow<PrefsWindow>);
    // A build may name no update feed, news or web site, and then there is nothing behind those items.
    menus.bind(
        "CheckForUpdatesItem", [] { showWindow<UpdateWindow>()->check(); }, !UpdateFeed.isEmpty());
    menus.bind("detectunits", detectunits_Action);
    menus.bind("file_newlightsetting", NewLightSetting);
    menus.bind("file_xportlightsettings", ExportLumivestaLights);
    menus.bind("file_importlightsettings", ImportLumivestaLights);
    menus.bind("FileQuit", [] { mainWindow()->close(); });
    menus.bind("LatestNews", LatestNews_Action, !mainWindow()->MainHTMLViewer->newsAddress.isEmpty());
    menus.bind("WebSiteItem", WebSiteItem_Action, !t_WebSiteAddress().isEmpty());
}

}  // namespace lumivesta
