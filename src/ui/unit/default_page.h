#pragma once

#include "ui/controls/channel_rows.h"
#include "units/unit_edits.h"

#include <optional>

class QComboBox;

namespace lumivesta {

class RenameField;

/// The tab for what a unit shows when it is powered up, and for each channel's name, colour and wattage.
class DefaultPage : public QObject {
    Q_OBJECT

public:
    DefaultPage(const UnitReference& unit, QWidget* page);

    /// Stores the defaults in the unit if they have changed since the last call, and says whether they had.
    bool store();

    /// Commits a channel name that is being typed, as the editor closes.
    void endRenaming();

signals:
    void channelRenamed(int row, const QString& name);

private:
    void levelsEdited(ChannelRows::Edit edit);

    void makeColourPopups(QWidget* page);
    void makeWattPopups(QWidget* page);
    /// Makes the user's choice that attribute of the row's channel, in the unit and in its copies.
    void bindPopup(QComboBox* popup, int code, int row, const char* attribute);

    void makePencils(QWidget* page);
    void beginRenaming(int row, int top);
    void SetChannelName(int row, const QString& name);

    const UnitReference m_unit;
    ChannelRows* m_rows;
    RenameField* Ch_name_fld = nullptr;
    int ActiveNameNr = 0;                        // the row that the field lies over
    std::optional<UnitReference> DefaultUnitID;  // set while a change waits to be stored
};

}  // namespace lumivesta
