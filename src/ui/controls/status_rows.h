#pragma once

#include "ui/controls/anchors.h"
#include "ui/controls/theme.h"

// The two columns of the status tab of an LED unit or a Hue bridge.
namespace lumivesta {

class MyStaticText;

MyStaticText* addStatusCaption(QWidget* page, const char* name, const QString& text, int top);

/// A control beside a caption, which widens with the panel.
template <typename Control, typename... Arguments>
Control* addStatusValue(QWidget* page, const char* name, const QString& spoken, QRect rect, Arguments&&... arguments)
{
    auto* control = makeControl<Control>(page, name, spoken, std::forward<Arguments>(arguments)...);
    control->setFont(uiFont(11));
    place(control, rect, Anchor::Left | Anchor::Top | Anchor::Right);
    return control;
}

}  // namespace lumivesta
