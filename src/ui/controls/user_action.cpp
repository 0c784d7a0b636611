#include "ui/controls/user_action.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace lumivesta {

namespace {

template <typename Value>
auto withCode(int code, std::function<void(Value)> handler)
{
    return [code, handler = std::move(handler)](Value value) {
        // What happens while one control's change is handled is that handler's doing, not the user's.
        if (mouseisdown != 0)
            return;
        const QScopedValueRollback handling(mouseisdown, code);
        handler(value);
    };
}

}  // namespace

void onUserChange(QAbstractSlider* slider, int code, std::function<void(int)> handler)
{
    QObject::connect(slider, &QAbstractSlider::actionTriggered, slider,
                     [slider, handle = withCode(code, std::move(handler))] {
                         if (slider->sliderPosition() == slider->value())
                             return;
                         slider->setValue(slider->sliderPosition());
                         handle(slider->value());
                     });
}

void onUserChange(QAbstractButton* button, int code, std::function<void(bool)> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, withCode(code, std::move(handler)));
}

void onUserChange(QComboBox* popup, int code, std::function<void(int)> handler)
{
    QObject::connect(popup, &QComboBox::activated, popup, withCode(code, std::move(handler)));
}

void onUserChange(QLineEdit* field, int code, std::function<void(const QString&)> handler)
{
    QObject::connect(field, &QLineEdit::textEdited, field, withCode(code, std::move(handler)));
}

}  // namespace lumivesta
