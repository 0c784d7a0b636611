#include "media/player.h"
#include "media/playlist.h"
#include "settings/zones.h"
#include "ui/main/bars.h"
#include "ui/main/main_window.h"
#include "ui/main/navigation_state.h"
#include "ui/main/row_tags.h"
#include "ui/navigation/navigation.h"
#include "ui/scenario/scenario_editor.h"
#include "ui/scenario/scenario_list.h"
#include "ui/setting/setting_commands.h"
#include "units/unit_registry.h"

namespace lumivesta {

namespace {

void addUnitOrZone()
{
    if (LumivestaLightUnitIndex >= 0 || LumivestaLightUnitIndex == -tags::Units)
        AddLumivestaLightUnit(placeholderMac(), "192.168.0.220", "1001");
    else
        AddLumivestaZONE();
}

void removeUnitOrZone()
{
    if (LumivestaLightSettingIndex >= 0)
        return;
    const int unit = LumivestaLightUnitIndex;
    const int zone = LumivestaZoneIndex;
    // The panel commits while its record is still there.
    mainWindow()->CleanUpUI();
    if (unit >= 0)
        DeleteLumivestaLightUnit(unit);
    else
        DeleteLumivestaZone(zone);
}

void act(FooterButton button)
{
    auto* scenarios = MyLumivestaLightScenariosListControler.get();
    switch (button) {
    case FooterButton::Add:
        return addUnitOrZone();
    case FooterButton::Remove:
        return removeUnitOrZone();
    case FooterButton::Add1:
        return scenarios ? ShowLumivestaLightScenario() : addSettingToShownList();
    case FooterButton::Remove1:
        return scenarios ? scenarios->removeSelectedScenario() : removeSettingFromShownList();
    case FooterButton::PreviousSong:
        return playPreviousSong();
    case FooterButton::NextSong:
        return PlayNextSong();
    case FooterButton::PlayStop:
        return MoviePlayer1->isPlaying() ? MoviePlayer1->stop() : MoviePlayer1->play();
    default:
        return;
    }
}

}  // namespace

void connectFooterActions(QObject* owner)
{
    QObject::connect(mainWindow()->BotCC0, &BotContainerControl::pressed, owner, act);
}

}  // namespace lumivesta
