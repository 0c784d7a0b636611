#pragma once

#include "alarm/alarm_records.h"

#include <QDialog>

namespace lumivesta {

class MyEditField;

/// Adds one recipient to the alarm document. It floats over the preferences, and may outlive them.
class EmailAddressWindow : public QDialog {
    Q_OBJECT

public:
    explicit EmailAddressWindow(QWidget* parent);

    RecipientMode mode = RecipientMode::Notices;

private:
    void PushButton1_Action();

    MyEditField* newemailfld;
};

/// A dialog that is open already keeps its place and what has been typed, and takes the new mode.
void ShowEmailAddressWindow(RecipientMode mode, QWidget* opener);

}  // namespace lumivesta
