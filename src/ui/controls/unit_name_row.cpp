#include "ui/controls/unit_name_row.h"

#include "core/pictures.h"
#include "core/ui_texts.h"
#include "ui/controls/message_boxes.h"
#include "ui/controls/picture_button.h"
#include "ui/controls/text_controls.h"

namespace lumivesta {

namespace {
constexpr const char* NameWhenEmpty = "Untitled Unit";
}

UnitNameRow::UnitNameRow(const UnitReference& unit, Panel* editor)
    : QObject(editor), LightUnitName(makeControl<MyStaticText>(editor, "LightUnitName", {}, unit().name())),
      UnitNameFld(makeControl<RenameField>(
          editor, "UnitNameFld", "Unit name", LightUnitName, [unit] { return unit().name(); }, NameWhenEmpty)),
      UnitHelpInfo(makeControl<PictureButton>(editor, "UnitHelpInfo", t_Help(), pictures::about_24x24()))
{
    using enum Anchor;
    place(LightUnitName, {50, 9, 519, 20}, Left | Top | Right);
    place(UnitNameFld, {50, 9, 519, 22}, Left | Top | Right);
    place(UnitHelpInfo, {581, 9, 24, 24}, Top | Right);
    LightUnitName->setAlignment(Qt::AlignCenter);
    UnitNameFld->setAlignment(Qt::AlignCenter);
    UnitHelpInfo->hide();

    connect(UnitNameFld, &RenameField::renamed, this, [unit](const QString& name) { renameUnit(unit(), name); });
    // By itself the field would stay open when it is left empty.
    connect(UnitNameFld, &RenameField::focusLost, this, [this] {
        if (UnitNameFld->text().isEmpty()) {
            UnitNameFld->setText(NameWhenEmpty);
            UnitNameFld->endEditing();
        }
    });
    connect(UnitHelpInfo, &PictureButton::clicked, this, [this] { showMessageFor(UnitHelpInfo, t_UnitHelpInfo()); });
}

}  // namespace lumivesta
