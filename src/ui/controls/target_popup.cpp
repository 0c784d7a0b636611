#include "ui/controls/target_popup.h"

#include "core/lights_document.h"
#include "core/texts.h"
#include "ui/controls/theme.h"

namespace lumivesta {

namespace {

void addRecords(QComboBox* popup, Element container)
{
    for (const Element record : container.children())
        popup->addItem(record.attribute("name"), record.attribute("id"));
}

}  // namespace

TargetPopup::TargetPopup(QWidget* parent) : QComboBox(parent)
{
    setFont(uiFont(theTextSize));
}

void TargetPopup::addSettings()
{
    addRecords(this, mysettings());
}

void TargetPopup::addScenarios()
{
    addRecords(this, myscenarios());
}

int TargetPopup::rowOf(const QString& id) const
{
    int row = count() - 1;
    while (row >= 0 && !sameText(itemData(row).toString(), id))
        --row;
    return row;
}

}  // namespace lumivesta
