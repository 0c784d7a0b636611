#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

namespace lumivesta {

class MyChannelCheckBox : public QCheckBox {
    Q_OBJECT

public:
    /// Captioned "Channel 1" for index 0.
    MyChannelCheckBox(int index, QWidget* parent);
};

/// A horizontal slider, at first over the range of a channel's level.
class MyChannelSlider : public QSlider {
    Q_OBJECT

public:
    explicit MyChannelSlider(QWidget* parent);
};

/// The colour of a channel's LEDs; a row's data is the value of the channel's `color`.
class MyColorPopupMenu : public QComboBox {
    Q_OBJECT

public:
    explicit MyColorPopupMenu(QWidget* parent);
};

/// Stands for a group of boxes. Code can show it as mixed, but a click only ever ticks or clears it.
class MixedCheckBox : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

    void showCount(int ticked, int total);

protected:
    void nextCheckState() override;
};

}  // namespace lumivesta
