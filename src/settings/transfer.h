#pragma once

#include <QString>

// A copy of the lights document is the document as it is stored; there is no exchange format.
namespace lumivesta {

void exportLightsDocument(const QString& file);

/// Replaces every unit, setting, schedule, zone and scenario, and saves. A refused file changes nothing.
void importLightsDocument(const QString& file);

}  // namespace lumivesta
