#pragma once

#include <QPushButton>

namespace lumivesta {

/// A push button that leaves the keyboard focus in the field that the user is typing in.
class BevelButton : public QPushButton {
public:
    BevelButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) { setFocusPolicy(Qt::NoFocus); }
};

}  // namespace lumivesta
