#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace lumivesta {

/// A box with the plain text and an OK button, not yet shown. It deletes itself when it is closed.
QMessageBox* makeMessageBox(const QString& text, QWidget* parent);

/// Shows a modal box without waiting for it, unless the same text is showing already.
void showMessageBox(const QString& text, QWidget* parent);

/// Shows the box for the window of `widget`, which it stays above and gives the focus back to, once the event at hand
/// has been handled. A window that has been closed by then hands the box on to the nearest open one above it.
void showMessageFor(QWidget* widget, const QString& text);

}  // namespace lumivesta
