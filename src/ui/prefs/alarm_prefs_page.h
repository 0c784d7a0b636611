#pragma once

#include "alarm/alarm_records.h"
#include "ui/prefs/prefs_page.h"

class QGridLayout;

namespace lumivesta {

class StripedList;

/// The alarm's switch and code, its recordings folder, and who is mailed through which server.
/// What it changes in the alarm document is saved when the preferences close.
class AlarmPrefsPage : public PrefsPage {
public:
    AlarmPrefsPage();

    /// Fills both recipient lists from the alarm document.
    void ListEmailAdresses();

private:
    struct RecipientNames {
        const char* list;
        const char* add;
        const char* remove;
    };

    void addSwitch();
    void addRecordingsFolder();
    void addMailServer();
    void addRecipients();
    void addCameraNotices();
    StripedList* addRecipientList(QGridLayout* grid, RecipientNames names, RecipientMode mode, const QString& purpose);

    void UseAlarmCheckbox_Action(bool on);
    void askForVlc();
    /// Switches the alarm on, or says why not when the path is empty.
    void switchOnWith(const QString& vlc);
    void switchAlarm(bool on);
    void chooseRecordingsFolder();

    QCheckBox* UseAlarmCheckbox;
    MyEditField* RecLocFld;
    StripedList* EmailListbox1;  // gets the alarm notice
    StripedList* EmailListbox2;  // gets the camera images
};

}  // namespace lumivesta
