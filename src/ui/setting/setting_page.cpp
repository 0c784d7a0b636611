#include "ui/setting/setting_page.h"

#include "core/light_state.h"
#include "core/lights_document.h"
#include "core/notices.h"
#include "settings/apply.h"
#include "ui/main/editor_host.h"
#include "ui/main/main_window.h"
#include "ui/main/navigation_state.h"
#include "ui/setting/effects_panel.h"
#include "ui/setting/unit_copy_editor.h"

#include <QScrollBar>

namespace lumivesta {

namespace {

constexpr int FirstEditorTop = 30;

/// Editors are filled this far ahead of the view, in pixels.
constexpr int FillMargin = 1500;

void buildPage(Setting setting, MainContainerControl& host, const QScrollBar* scrollBar)
{
    int top = FirstEditorTop;
    const auto stack = [&](Panel* panel) {
        host.stack(panel, top, panel->height());
        top += panel->height();
    };
    std::vector<LumivestaLightSettingControl*> editors;
    for (const Unit copy : setting.units())
        stack(editors.emplace_back(new LumivestaLightSettingControl(copy)));
    auto* effects = new LumivestaLightEffectControler;
    stack(effects);

    const auto fillNearView = [editors, &host] {
        const QRect near = host.rect().adjusted(0, -FillMargin, 0, FillMargin);
        for (LumivestaLightSettingControl* editor : editors) {
            if (editor->geometry().intersects(near))
                editor->fill();
        }
    };
    fillNearView();
    QObject::connect(scrollBar, &QScrollBar::valueChanged, effects->lifetime(), fillNearView);
    QObject::connect(scrollBar, &QScrollBar::rangeChanged, effects->lifetime(), fillNearView);
    host.showSettingName();
    host.showPage(top);
}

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

    buildPage(setting, host, window.ScrollBar1);
    host.setFocus();
}

void ShowLumivestaLightSetting(const QString& id)
{
    ShowLumivestaLightSetting(findSetting(id).index());
}

}  // namespace lumivesta
