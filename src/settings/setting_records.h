#pragma once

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

/// Where the record that stood at `index` stands afterwards: -1 if it was removed. A negative index stays as it is.
int indexAfterMove(int index, int from, int to);
int indexAfterRemoval(int index, int removed);

/// The caption letter of a channel's colour.
QString GetColor(const QString& code);

}  // namespace lumivesta
