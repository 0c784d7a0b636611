#pragma once

#include "core/records.h"

#include <QRect>

namespace lumivesta {

/// All that differs between the places where channels are edited.
struct ChannelRowStyle {
    /// A control, in the coordinates of its panel; for a column, that of the first row. Without a name there is none.
    struct Spot {
        const char* name = nullptr;
        QRect rect;
        int code = 0;  ///< its `mouseisdown`
    };

    Spot onOffHeading, levelHeading, fadeHeading;
    Spot allBoxes, allLevels, allFades, separator;
    Spot box, level, levelLabel, fade, fadeLabel;

    QString levelTitle;
    int levelTitleSize = 10;
    QString (*levelText)(int level) = nullptr;

    QString fadeTitle;
    int mostFade = 0;
    int fadesPerSecond = 1;
    /// Whether a row's fade is written during a drag, and not only at its end.
    bool liveFades = true;

    // Each of these counts from the first row.
    int shownRows = ChannelCount;
    int countedRows = ChannelCount;   ///< what the head row sums up
    int averagedRows = ChannelCount;  ///< what its level sums up once a level has been changed
    int governedRows = ChannelCount;  ///< what the head row changes

    /// Whether the head's level also goes to the channels that are off.
    bool levelsReachOffRows = false;
    /// A channel that is off at first shows no level; this says whether it shows its fade.
    bool offRowsShowFade = false;
    /// Whether the head's sliders are disabled while every channel is off.
    bool headNeedsChannelOn = true;
};

/// What a unit shows when it is powered up.
ChannelRowStyle defaultRowStyle(Unit unit);

/// The preset of one of a unit's buttons.
ChannelRowStyle presetRowStyle(Unit unit);

/// A light setting's copy of a unit.
ChannelRowStyle settingRowStyle(Unit copy);

}  // namespace lumivesta
