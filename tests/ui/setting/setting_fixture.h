#pragma once

#include "core/light_state.h"
#include "settings/setting_records.h"
#include "support/ui/app_fixture.h"
#include "ui/setting/setting_cards.h"

namespace lumivesta {

/// The running program with one twelve-channel unit, so that a new setting glows.
class SettingTest : public AppTest {
protected:
    void SetUp() override
    {
        start();
        registerUnit(lamp);
    }

    /// Adds a setting whose channels are all at one level.
    static Setting add(const QString& name, int level = 40)
    {
        const Setting setting = AddLumivestaLightSetting();
        for (const Channel channel : setting.units().front().children<Channel>())
            channel.setValue(level);
        renameLightSetting(setting, name);
        return setting;
    }

    static SettingCards* showList()
    {
        clickRow(tags::Schedules);
        clickRow(tags::Settings);
        return control<SettingCards>("LumivestaLightSettingsListBox");
    }

    static Bytes levels(int level) { return frame(0x00, {level}, {7}); }

    SimulatedUnit lamp{0, "LED5.1"};
};

}  // namespace lumivesta
