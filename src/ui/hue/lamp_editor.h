#pragma once

#include "hue/bridge.h"
#include "ui/controls/panel.h"

#include <functional>

class QCheckBox;
class QSlider;

namespace lumivesta {

/// Edits one lamp of a light setting's copy of a bridge. The lamp shows every change; the page saves them.
class PhilipsHueLampControler : public Panel {
    Q_OBJECT

public:
    static constexpr QSize DesignSize{540, 160};

    /// `copy` finds the bridge's copy anew for each change.
    PhilipsHueLampControler(std::function<Unit()> copy, int position);

private:
    Lamp lamp() const { return isClosed() ? Lamp() : Bridge(m_copy()).lamp(LampIndex); }

    QSlider* addSlider(int row, const char* name, const QString& title, QString (*readOut)(int value));
    void showColour(int red, int green, int blue);
    void storeColour();
    void send();

    const std::function<Unit()> m_copy;
    const int LampIndex;

    QCheckBox* CheckBox1;  // whether the setting drives the lamp
    QSlider* Slider1;      // red
    QSlider* Slider2;      // green
    QSlider* Slider3;      // blue
    QSlider* Slider4;      // transition, in tenths of a second
};

}  // namespace lumivesta
