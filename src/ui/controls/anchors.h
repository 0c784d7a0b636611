#pragma once

#include <QWidget>

namespace lumivesta {

/// The edges of its parent that a control keeps its distance to. Two opposite edges make it stretch.
enum class Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
Q_DECLARE_FLAGS(Anchors, Anchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(Anchors)

/// Creates a control under the name of the member that holds it, and the name that a screen reader says.
template <typename Control, typename... Arguments>
Control* makeControl(QWidget* parent, const char* name, const QString& accessibleName, Arguments&&... arguments)
{
    auto* control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setObjectName(name);
    control->setAccessibleName(accessibleName);
    return control;
}

/// Puts a control at a rectangle of its panel, also when it lies on a tab page or in a group box.
/// It then follows its anchors from wherever code moves it. Place a parent before its children.
void place(QWidget* control, QRect rect, Anchors anchors = Anchor::Left | Anchor::Top);

/// As setGeometry(), but the anchored controls inside follow at once; Qt tells a hidden widget only when it is shown.
void setFrame(QWidget* widget, QRect rect);

}  // namespace lumivesta
