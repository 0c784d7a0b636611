#include "ui/unit/unit_editor.h"

#include "core/lights_document.h"
#include "core/ui_texts.h"
#include "ui/controls/picture_button.h"
#include "ui/controls/tab_panel.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"
#include "ui/controls/unit_name_row.h"
#include "ui/hue/bridge_panel.h"
#include "ui/main/editor_host.h"
#include "ui/main/main_window.h"
#include "ui/unit/default_page.h"
#include "ui/unit/preset_editor.h"
#include "ui/unit/status_page.h"
#include "units/unit_models.h"

#include <QTabBar>

namespace lumivesta {

namespace {
constexpr Anchors Stretches = Anchor::Left | Anchor::Top | Anchor::Right;
}

LumivestaLightUnitControl::LumivestaLightUnitControl(Unit unit)
    : Panel(DesignSize), ID(unit), m_nameRow(new UnitNameRow(ID, this)),
      TabPanel1(makeControl<TabPanel>(this, "TabPanel1", t_LEDdriver()))
{
    setObjectName("LumivestaLightUnitControl");
    place(TabPanel1, {20, 37, 580, 495}, Stretches);
    TabPanel1->tabBar()->setFont(uiFont(10));

    new StatusPage(ID, TabPanel1->addPage(t_Status()), lifetime());
    m_defaults = new DefaultPage(ID, TabPanel1->addPage(t_DefaultSetting()));
    if (hasbuttons(unit.type()))
        addPresetPages();
    connect(TabPanel1->tabBar(), &QTabBar::currentChanged, lifetime(), [this](int tab) { TabPanel1_Change(tab); });
}

void LumivestaLightUnitControl::closing()
{
    m_nameRow->UnitNameFld->endEditing();
    m_defaults->endRenaming();
    m_defaults->store();
    // Also with nothing to store, since a channel may have been renamed.
    SaveLumivestaLightXML();
}

void LumivestaLightUnitControl::addPresetPages()
{
    int button = 0;
    for (const QString& caption : {t_Button1(), t_Button2(), t_Button3(), t_Button12(), t_Button13(), t_Button23()}) {
        auto* preset = m_presets.emplace_back(new BtnContainerControl(ID, ++button));
        preset->embed(TabPanel1->addPage(caption), {{24, 70}, BtnContainerControl::DesignSize}, Stretches);
        connect(m_defaults, &DefaultPage::channelRenamed, preset, &BtnContainerControl::showChannelName);
    }
}

void LumivestaLightUnitControl::TabPanel1_Change(int tab)
{
    if (m_defaults->store())
        SaveLumivestaLightXML();
    for (BtnContainerControl* preset : m_presets)
        preset->store();
    m_nameRow->UnitHelpInfo->setVisible(tab > 0);
}

void ShowLumivestaLightUnit(int index)
{
    const Unit unit = unitRegistry().child<Unit>(index);
    if (unit.isHueBridge())
        return ShowPhilipsHueBridge(unit);
    if (unit.count() < ChannelCount)
        return;
    constexpr int height = LumivestaLightUnitControl::DesignSize.height();
    MainContainerControl* host = mainWindow()->MainContainerControl1;
    host->stack(new LumivestaLightUnitControl(unit), 0, height);
    host->showPage(height);
}

}  // namespace lumivesta
