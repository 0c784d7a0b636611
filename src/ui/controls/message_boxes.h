#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace lumivesta {

/// A box with the plain text and an OK button, not yet shown. It deletes itself when it is closed.
QMessageBox* makeMessageBox(const QString& text, QWidget* parent);

/// Shows a modal box without waiting for it, unless the same text is showing already.
void showMessageBox(const QString& text, QWidget* parent);

}  // namespace lumivesta
