#pragma once

#include <QString>

class QWidget;

// The camera panel's controls for what the alarm does in its states.
namespace lumivesta {

class MyStaticText;
class TargetPopup;

inline constexpr int AlarmPanelTextSize = 11;

/// The `mouseisdown` code that all of the panel's popups share.
inline constexpr int AlarmPopupCode = 1;

MyStaticText* makeSmallLabel(QWidget* panel, const char* name, const QString& text);

/// Offers "No lights", the light settings and the scenarios.
TargetPopup* makeLightPopup(QWidget* panel, const char* name, const QString& accessibleName);

/// A row for each state, with popups for an alarm's light, recording and mails. Each choice is written at once.
/// A stored value that no row stands for shows as no selection, and stays.
void makeStateActionsGrid(QWidget* panel);

}  // namespace lumivesta
