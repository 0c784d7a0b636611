#include "ui/controls/channel_controls.h"

#include "core/records.h"
#include "core/ui_texts.h"
#include "ui/controls/theme.h"

namespace lumivesta {

MyChannelCheckBox::MyChannelCheckBox(int index, QWidget* parent)
    : QCheckBox(t_channel() + ' ' + QString::number(index + 1), parent)
{
    setFont(uiFont(theTextSize));
}

MyChannelSlider::MyChannelSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(0, FullLevel);
    setPageStep(20);
}

MyColorPopupMenu::MyColorPopupMenu(QWidget* parent) : QComboBox(parent)
{
    addItem(t_white(), "w");
    addItem(t_red(), "r");
    addItem(t_green(), "g");
    addItem(t_blue(), "b");
}

void MixedCheckBox::showCount(int ticked, int total)
{
    setCheckState(ticked == 0 ? Qt::Unchecked : ticked == total ? Qt::Checked : Qt::PartiallyChecked);
}

void MixedCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

}  // namespace lumivesta
