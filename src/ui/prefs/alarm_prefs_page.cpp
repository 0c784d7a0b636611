#include "ui/prefs/alarm_prefs_page.h"

#include "alarm/alarm_document.h"
#include "alarm/recording.h"
#include "core/prefs.h"
#include "core/texts.h"
#include "core/ui_texts.h"
#include "ui/controls/file_dialog.h"
#include "ui/controls/message_boxes.h"
#include "ui/controls/striped_list.h"
#include "ui/controls/text_controls.h"
#include "ui/main/source_list_contents.h"
#include "ui/prefs/email_address_window.h"

#include <QFormLayout>
#include <QStandardPaths>

namespace lumivesta {

namespace {

/// The path if it names a program, otherwise the empty text.
QString programAt(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable() ? path : QString();
}

QString findVlc()
{
    const QString known = programAt(vlcProgram());
    return known.isEmpty() ? QStandardPaths::findExecutable("vlc") : known;
}

/// The list of the camera images also shows whoever has a mode that is neither.
std::vector<Recipient> listedUnder(RecipientMode mode)
{
    std::vector<Recipient> recipients = mailSettings().recipients();
    std::erase_if(recipients, [mode](Recipient recipient) {
        return recipient.receives(RecipientMode::Notices) != (mode == RecipientMode::Notices);
    });
    return recipients;
}

void fill(StripedList* list, RecipientMode mode)
{
    list->selectRow(-1);
    list->clear();
    for (const Recipient recipient : listedUnder(mode))
        list->addRow({recipient.address()});
}

}  // namespace

AlarmPrefsPage::AlarmPrefsPage()
{
    addSwitch();
    addRecordingsFolder();
    addRule();
    addMailServer();
    addRule();
    addRecipients();
    addRule();
    addCameraNotices();
}

void AlarmPrefsPage::addSwitch()
{
    addRow({note(t_IPAlarmDescr())});
    UseAlarmCheckbox = checkBox("UseAlarmCheckbox", t_enableIPAlarm(), prefs::number("ipalarm") > 0,
                                [this](bool on) { UseAlarmCheckbox_Action(on); });
    MyEditField* AlarmCodeFld = prefField("AlarmCodeFld", "Alarm code", "apw");
    AlarmCodeFld->setEchoMode(QLineEdit::Password);
    addRow({UseAlarmCheckbox, AlarmCodeFld, nullptr});
}

void AlarmPrefsPage::addRecordingsFolder()
{
    RecLocFld = makeControl<MyEditField>(this, "RecLocFld", t_RecordingLoc());
    RecLocFld->setReadOnly(true);
    RecLocFld->setText(Alarmrecloc());
    addRow(
        {caption(t_RecordingLoc()), RecLocFld, button("RecLocButton", t_Edit(), [this] { chooseRecordingsFolder(); })});
}

void AlarmPrefsPage::addMailServer()
{
    const MailSettings mail = mailSettings();
    auto* grid = new QGridLayout;
    m_column->addLayout(grid);
    const auto addField = [&](int row, int column, const char* name, const QString& title, const QString& text,
                              void (MailSettings::*write)(const QString&) const) {
        grid->addWidget(column == 0 ? caption(title) : label(title), row, 2 * column);
        MyEditField* added =
            field(name, title, text, [write](const QString& typed) { (mailSettings().*write)(typed); });
        grid->addWidget(added, row, 2 * column + 1);
        return added;
    };
    const auto addBox = [&](int row, const char* name, const QString& caption, bool ticked,
                            void (MailSettings::*write)(bool) const) {
        grid->addWidget(checkBox(name, caption, ticked, [write](bool on) { (mailSettings().*write)(on); }), row, 4);
    };

    addField(0, 0, "SmtpServerFld", "SMTP server", mail.server(), &MailSettings::setServer);
    addField(0, 1, "SmtpPortFld", t_portnumber(), mail.port(), &MailSettings::setPort);
    addBox(0, "SmtpSecureCheckBox", "Secure connection", mail.number("ssl") != 0, &MailSettings::setSecure);
    addField(1, 0, "SmtpUserFld", t_Username(), mail.user(), &MailSettings::setUser);
    addField(1, 1, "SmtpPasswordFld", t_Password(), mail.password(), &MailSettings::setPassword)
        ->setEchoMode(QLineEdit::Password);
    addBox(1, "SmtpAuthCheckBox", t_Authentication(), mail.number("auth") != 0, &MailSettings::setLogsIn);
    addField(2, 0, "SmtpFromFld", "From address", mail.sender(), &MailSettings::setSender);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
}

void AlarmPrefsPage::addRecipients()
{
    auto* grid = new QGridLayout;
    m_column->addLayout(grid, 1);
    grid->setHorizontalSpacing(18);
    EmailListbox1 = addRecipientList(grid, {"EmailListbox1", "BevelButton3", "BevelButton4"}, RecipientMode::Notices,
                                     t_EmailNotDesc());
    EmailListbox2 = addRecipientList(grid, {"EmailListbox2", "BevelButton1", "BevelButton2"}, RecipientMode::Images,
                                     t_EmailPicDesc());
    ListEmailAdresses();
}

StripedList* AlarmPrefsPage::addRecipientList(QGridLayout* grid, RecipientNames names, RecipientMode mode,
                                              const QString& purpose)
{
    auto* list = makeControl<StripedList>(this, names.list, purpose);
    list->setFixedHeight(96);
    QPushButton* add = button(names.add, t_Add(), [this, mode] { ShowEmailAddressWindow(mode, window()); });
    QPushButton* remove = button(names.remove, t_Remove(), [list, mode] {
        const int row = list->selectedRow();
        listedUnder(mode).at(row).remove();
        list->removeRow(row);
    });
    remove->setEnabled(false);
    connect(list, &StripedList::selectedRowChanged, remove, [remove](int row) { remove->setEnabled(row >= 0); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(m_column->spacing());
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    const int column = mode == RecipientMode::Notices ? 0 : 1;
    grid->addWidget(note(purpose), 0, column);
    grid->addWidget(list, 1, column);
    grid->addLayout(buttons, 2, column);
    grid->setColumnStretch(column, 1);
    return list;
}

void AlarmPrefsPage::ListEmailAdresses()
{
    fill(EmailListbox1, RecipientMode::Notices);
    fill(EmailListbox2, RecipientMode::Images);
}

void AlarmPrefsPage::addCameraNotices()
{
    auto* form = new QFormLayout;
    m_column->addLayout(form);
    const auto addNotice = [&](const char* boxName, const char* fieldName, const QString& caption,
                               CameraNotice notice) {
        QCheckBox* box = prefCheckBox(boxName, caption, {notice.switchKey}, [notice](bool on) {
            *notice.flag = on && !prefs::getprefsvalue(notice.addressKey).isEmpty();
        });
        form->addRow(box, prefField(fieldName, caption, notice.addressKey, [notice] { notice.readPreferences(); }));
    };
    addNotice("MonitorCamsCheckBox", "SabotageEmailfld", t_MonitorIPcams(), SabotageNotice);
    addNotice("MonitorCamAccessCheckBox", "CamAccessEmailfld", t_CamAccess(), AccessNotice);
}

void AlarmPrefsPage::UseAlarmCheckbox_Action(bool on)
{
    if (!on)
        return switchAlarm(false);
    if (Alarmrecloc().isEmpty()) {
        useDefaultAlarmrecloc();
        RecLocFld->setText(Alarmrecloc());
    }
    if (const QString vlc = findVlc(); vlc.isEmpty())
        askForVlc();
    else
        switchOnWith(vlc);
}

void AlarmPrefsPage::askForVlc()
{
    QFileDialog* dialog = makeFileDialog(this, "VlcDialog", "VLC location");
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setLabelText(QFileDialog::FileName, "Locate the VLC application");
    dialog->setLabelText(QFileDialog::Accept, "Select");
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        switchOnWith(result == QDialog::Accepted ? programAt(dialog->selectedFiles().value(0)) : QString());
    });
    dialog->open();
}

void AlarmPrefsPage::switchOnWith(const QString& vlc)
{
    prefs::setprefsvalue("vlcloc", toShellPath(vlc));
    switchAlarm(!vlc.isEmpty());
    if (vlc.isEmpty())
        showMessageFor(this, t_VLCRequired());
}

void AlarmPrefsPage::switchAlarm(bool on)
{
    UseAlarmCheckbox->setChecked(on);
    prefs::setprefsvalue("ipalarm", on ? "1" : "-1");
    AlarmState = on ? ArmState::Disarmed : ArmState::Off;
    BuildAppleListBox();
}

void AlarmPrefsPage::chooseRecordingsFolder()
{
    QFileDialog* dialog = makeFileDialog(this, "RecordingsDialog", t_RecordingLoc());
    dialog->setDirectory(Alarmrecloc());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& folder) {
        setAlarmrecloc(folder);
        RecLocFld->setText(folder);
    });
    dialog->open();
}

}  // namespace lumivesta
