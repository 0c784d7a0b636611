#pragma once

#include "ui/controls/panel.h"
#include "units/unit_edits.h"

namespace lumivesta {

class MyStaticText;
class PictureButton;
class RenameField;

/// Heads the editor of an LED unit or a Hue bridge, which is 620 wide by design: the name, which a click renames,
/// and a help icon, hidden at first, that says when changes are stored.
class UnitNameRow : public QObject {
    Q_OBJECT

public:
    UnitNameRow(const UnitReference& unit, Panel* editor);

    MyStaticText* const LightUnitName;
    RenameField* const UnitNameFld;
    PictureButton* const UnitHelpInfo;
};

}  // namespace lumivesta
