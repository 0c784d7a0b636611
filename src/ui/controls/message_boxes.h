#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace lumivesta {

/// A box with the plain text and an OK button, not yet shown. It deletes itself when it is closed, and then lets the
/// next message that waits come.
QMessageBox* makeMessageBox(const QString& text, QWidget* parent);

/// Shows a modal box without waiting for it, once the boxes on the screen and the messages that arose before it have
/// been closed, so that the user reads them in turn. A text that is showing or waiting already is not shown again.
/// The box belongs to the parent's window, or to the nearest one above it that is still open by then.
void showMessageBox(const QString& text, QWidget* parent);

/// Shows the box for the window of `widget`, which it stays above and gives the focus back to, once the event at hand
/// has been handled. A window that has been closed by then hands the box on to the nearest open one above it.
void showMessageFor(QWidget* widget, const QString& text);

}  // namespace lumivesta
