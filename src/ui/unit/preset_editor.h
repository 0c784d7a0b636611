#pragma once

#include "ui/controls/panel.h"
#include "units/unit_edits.h"

#include <optional>

namespace lumivesta {

class ChannelRows;

/// Edits the preset of one button. The lamps show levels at once; the unit and the file get them in store().
class BtnContainerControl : public Panel {
    Q_OBJECT

public:
    static constexpr QSize DesignSize{560, 460};

    BtnContainerControl(const UnitReference& unit, int button);

    void showChannelName(int row, const QString& name);

    /// Does nothing unless the preset has changed since it was last stored.
    void store();

protected:
    void closing() override { store(); }

private:
    const int ChangedBtnID;
    std::optional<UnitReference> ChangedBtnUnitID;  // set while a change waits to be stored
    ChannelRows* m_rows = nullptr;
};

}  // namespace lumivesta
