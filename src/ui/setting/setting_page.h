#pragma once

#include <QString>

namespace lumivesta {

/// Puts a setting's page in place of what is shown: its name, an editor for each unit, and its music and effects.
/// Applies the setting unless it is the active one. Does nothing when there is no such setting.
void ShowLumivestaLightSetting(int index);
void ShowLumivestaLightSetting(const QString& id);

}  // namespace lumivesta
