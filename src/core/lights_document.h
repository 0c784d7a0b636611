#pragma once

#include "core/document.h"
#include "core/records.h"

#include <QObject>

namespace lumivesta {

inline namespace LumivestaLightModule {
/// The units, light settings, schedules, zones and scenarios.
inline Document* LumivestaLightXML = nullptr;
inline QString LumivestaLightXMLFile;
}  // namespace LumivestaLightModule

inline constexpr const char* LightsRootName = "LumivestaLight";

/// LED units and Hue bridges together.
inline constexpr int MostRegistryEntries = 99;

/// Changes that rows, panels and indices have to follow. Indices are positions in the record's container.
class LightsNotices : public QObject {
    Q_OBJECT

signals:
    void unitAdded(int index);
    /// Follows `unitAdded` for a unit or bridge that was found on the network.
    void unitDiscovered();
    void unitRenamed(int index);
    void unitRemoved(int index);

    void zoneAdded(int index);
    void zoneRenamed(int index);
    void zoneRemoved(int index);

    void settingMoved(int from, int to);
    void settingRemoved(int index);

    /// An import: the last moment at which the old records exist, and the first at which the new ones do.
    void aboutToBeReplaced();
    void replaced();
};

LightsNotices* lightsNotices();

/// Loads and repairs the document, or builds the empty one in memory. Says whether there was a file.
/// @throws UnreadableDocument
bool openLightsDocument();

/// Brings a document that an older version wrote up to date.
void repairLightsDocument(Element root);

bool SaveLumivestaLightXML();

/// Moves an element in front of the sibling that is now at `index`, or to the end, and saves.
void ReIndexNode(Element element, int index);

// The containers; a missing one is made.
Element unitRegistry();
Element mysettings();
Element myschedules();
Element myzones();
Element myscenarios();

/// The registry entry with that MAC.
Unit findUnit(const QString& mac);

/// The registry entry with that MAC and every copy of it in the light settings.
std::vector<Unit> unitAndCopies(const QString& mac);

Setting settingAt(int index);
Setting findSetting(const QString& id);

}  // namespace lumivesta
