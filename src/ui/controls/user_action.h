#pragma once

#include <QString>
#include <functional>

class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QLineEdit;

// Writing and sending hang on onUserChange(), which answers the mouse and the keyboard alike and never code that fills
// a control. Whatever must follow every change, such as a label, connects to the control's own signal.
namespace lumivesta {

inline namespace LumivestaLightModule {
/// The code of the control whose change by the user is being handled; otherwise 0.
inline int mouseisdown = 0;
}  // namespace LumivestaLightModule

/// The slider already has its new value when the handler runs.
void onUserChange(QAbstractSlider* slider, int code, std::function<void(int value)> handler);
void onUserChange(QAbstractButton* button, int code, std::function<void(bool checked)> handler);
/// Also runs when the user picks the row that was selected already, but not for a dismissed popup.
void onUserChange(QComboBox* popup, int code, std::function<void(int row)> handler);
void onUserChange(QLineEdit* field, int code, std::function<void(const QString& text)> handler);

}  // namespace lumivesta
