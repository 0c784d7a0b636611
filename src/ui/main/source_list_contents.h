#pragma once

#include "ui/main/source_list_row.h"

class QObject;

namespace lumivesta {

/// Fills the source list afresh from the preferences and the lights document: all collapsed, nothing selected.
/// `UseScenarios` and `AlarmState` follow the same preferences.
void BuildAppleListBox();

/// Gives the music section one row for each light setting that has songs.
void GenerateMusicMenu();

/// Keeps the rows of units, zones and playlists in step with the lights document for as long as `owner` lives.
void followLightsDocument(QObject* owner);

/// The row's code; `tags::Nothing` for no row.
int tagOf(const RowPointer& row);

/// The top-level row with that code, if it is there.
RowPointer sectionRow(int tag);

}  // namespace lumivesta
