#include "ui/unit/preset_editor.h"

#include "core/lights_document.h"
#include "ui/controls/channel_rows.h"
#include "units/button_presets.h"

namespace lumivesta {

BtnContainerControl::BtnContainerControl(const UnitReference& unit, int button)
    : Panel(DesignSize), ChangedBtnID(button)
{
    setObjectName("BtnContainerControl" + QString::number(button));
    setAutoFillBackground(false);

    // A preset that the record lacks is made by the first change, not while the rows fill themselves.
    m_rows = new ChannelRows(this, presetRowStyle(unit()), [this, unit] {
        return m_rows ? completePreset(unit(), ChangedBtnID) : findPreset(unit(), ChangedBtnID);
    });
    for (int row = 0; row < ChannelCount; ++row)
        showChannelName(row, unit().channel(row).name());

    connect(m_rows, &ChannelRows::edited, this, [this, unit](ChannelRows::Edit edit) {
        ChangedBtnUnitID = unit;
        if (edit != ChannelRows::Edit::Fade && edit != ChannelRows::Edit::AllFades)
            SetLumivestaBtnValues(unit(), findPreset(unit(), ChangedBtnID).button());
    });
}

void BtnContainerControl::showChannelName(int row, const QString& name)
{
    m_rows->setCaption(row, name);
}

void BtnContainerControl::store()
{
    const auto changed = std::exchange(ChangedBtnUnitID, std::nullopt);
    if (const Unit unit = changed ? (*changed)() : Unit()) {
        StoreLumivestaBtnValues(unit, findPreset(unit, ChangedBtnID).button());
        SaveLumivestaLightXML();
    }
}

}  // namespace lumivesta
