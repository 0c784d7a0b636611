#include "ui/setting/setting_commands.h"

#include "core/notices.h"
#include "settings/setting_records.h"
#include "settings/zones.h"
#include "ui/main/main_window.h"
#include "ui/main/news_view.h"
#include "ui/setting/setting_list.h"
#include "ui/setting/setting_page.h"
#include "ui/setting/zone_panel.h"

namespace lumivesta {

namespace {

Setting addSetting()
{
    const Setting setting = AddLumivestaLightSetting();
    if (MyLumivestaLightZoneListControler)
        addToZone(setting, MyLumivestaLightZoneListControler->zoneId());
    return setting;
}

}  // namespace

void NewLightSetting()
{
    mainWindow()->MainHTMLViewer->hide();
    if (!MyLumivestaLightZoneListControler)
        mainWindow()->CleanUpUI();
    ShowLumivestaLightSetting(addSetting().index());
}

void addSettingToShownList()
{
    const Setting setting = addSetting();
    if (!MyLumivestaLightZoneListControler)
        return ShowLumivestaLightSetting(setting.index());
    ShowLumivestaLightZoneList();
    mainWindow()->add1 = mainWindow()->remove1 = false;
    RefreshBot();
}

void removeSettingFromShownList()
{
    if (MyLumivestaLightZoneListControler)
        MyLumivestaLightZoneListControler->removeSelectedMember();
    else if (MyLumivestaLightSettingListControler)
        MyLumivestaLightSettingListControler->deleteSelectedSetting();
}

}  // namespace lumivesta
