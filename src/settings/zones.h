#pragma once

#include "core/records.h"

// A zone is a named group of light settings. Each change here is saved at once.
namespace lumivesta {

void AddLumivestaZONE();

/// Removes the zone and every membership of it.
void DeleteLumivestaZone(int index);

void renameZone(int index, const QString& name);

/// The zone's members, in the order of the settings.
std::vector<Setting> settingsInZone(const QString& zoneId);

/// A setting is in a zone at most once.
void addToZone(Setting setting, const QString& zoneId);
void removeFromZone(Setting setting, const QString& zoneId);

}  // namespace lumivesta
