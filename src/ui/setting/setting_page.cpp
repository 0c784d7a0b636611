#include "ui/setting/setting_page.h"

#include "core/light_state.h"
#include "core/lights_document.h"
#include "core/notices.h"
#include "settings/apply.h"
#include "ui/controls/panel.h"
#include "ui/main/editor_host.h"
#include "ui/main/main_window.h"
#include "ui/main/navigation_state.h"

namespace lumivesta {

namespace {

constexpr int FirstEditorTop = 30;

}  // namespace

void ShowLumivestaLightSetting(int index)
{
    const Setting setting = settingAt(index);
    if (!setting)
        return;
    MainWindow& window = *mainWindow();
    MainContainerControl& host = *window.MainContainerControl1;
    host.closePage();
    closePanelsIn(window.centralWidget());
    window.add1 = window.remove1 = false;
    RefreshBot();

    LumivestaLightSettingIndex = index;
    if (index != LastLumivestaLightSettingIndex)
        SetLumivestaLightSetting(index);

    host.showSettingName();
    host.showPage(FirstEditorTop);
    host.setFocus();
}

void ShowLumivestaLightSetting(const QString& id)
{
    ShowLumivestaLightSetting(findSetting(id).index());
}

}  // namespace lumivesta
