#pragma once

#include "core/document.h"

namespace lumivesta {

inline namespace LumivestaLightModule {
/// The cameras, what each alarm state does, and who is told.
inline Document* AlarmXML = nullptr;
inline QString AlarmXMLFile;
}  // namespace LumivestaLightModule

/// Loads the document, or makes and saves the default one together with its recordings folder.
/// @throws UnreadableDocument
void openAlarmDocument();

bool saveAlarmDocument();

/// The folder for recordings and snapshots.
QString Alarmrecloc();
void setAlarmrecloc(const QString& folder);
/// Makes a folder among the user's videos, and records into that.
void useDefaultAlarmrecloc();

}  // namespace lumivesta
