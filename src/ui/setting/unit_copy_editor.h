#pragma once

#include "core/records.h"
#include "ui/controls/panel.h"

namespace lumivesta {

class ChannelRows;

/// Edits one of the unit copies in the setting at `LumivestaLightSettingIndex`, and sends every change to the unit.
/// It is empty until fill() is called, so that the page of a large house makes only the controls that come into view.
class LumivestaLightSettingControl : public Panel {
    Q_OBJECT

public:
    explicit LumivestaLightSettingControl(Unit copy);

    /// Makes the controls, unless that has been done.
    void fill();

private:
    Unit copy() const;
    void addLamps();
    void addChannels();
    void askForColour();
    void takeColour(QColor colour);

    int m_position;  // among the setting's unit copies
    QWidget* GroupBox1 = nullptr;
    ChannelRows* m_rows = nullptr;
};

}  // namespace lumivesta
