#pragma once

namespace lumivesta {

/// The menu's command: makes a setting, in the zone shown if there is one, and opens its page.
void NewLightSetting();

/// The footer's add tool: a zone lists its new setting, and the setting list gives way to the new setting's page.
void addSettingToShownList();

/// The footer's remove tool: takes the selected setting out of the zone shown, or deletes it from the setting list.
void removeSettingFromShownList();

}  // namespace lumivesta
