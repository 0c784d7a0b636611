#pragma once

#include "core/positions.h"
#include "core/records.h"

namespace lumivesta {

/// Appends a setting that holds a copy of every LED unit and every paired Hue bridge, and saves.
Setting AddLumivestaLightSetting();

/// Removes a setting with the schedules that fire it, and saves. The active setting stops running first.
void DeleteLumivestaLightSetting(int index);

/// Renames a setting and the schedules that fire it, and saves.
void renameLightSetting(Setting setting, const QString& name);

/// Moves a setting so that it stands at `to`, and saves.
void moveLightSetting(int from, int to);

/// The caption letter of a channel's colour.
QString GetColor(const QString& code);

}  // namespace lumivesta
