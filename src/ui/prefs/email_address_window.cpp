#include "ui/prefs/email_address_window.h"

#include "ui/controls/anchors.h"
#include "ui/controls/message_boxes.h"
#include "ui/controls/text_controls.h"
#include "ui/prefs/prefs_window.h"
#include "ui/prefs/single_window.h"

#include <QPushButton>
#include <QWindow>

namespace lumivesta {

EmailAddressWindow::EmailAddressWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("EmailAddressWindow");
    setWindowTitle("Email");
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setFixedSize(407, 85);

    auto* Label2 = makeControl<MyStaticText>(this, "Label2", {}, "Email Adress:");
    newemailfld = makeControl<MyEditField>(this, "newemailfld", Label2->text());
    auto* PushButton1 = makeControl<QPushButton>(this, "PushButton1", "Add", "Add");
    auto* PushButton2 = makeControl<QPushButton>(this, "PushButton2", "Cancel", "Cancel");
    place(Label2, {20, 14, 130, 20});
    place(newemailfld, {175, 13, 212, 22});
    place(PushButton1, {287, 45, 100, 20});
    place(PushButton2, {175, 45, 100, 20});

    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &EmailAddressWindow::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &QWidget::close);
}

void EmailAddressWindow::PushButton1_Action()
{
    constexpr int ShortestAddress = 5;
    const bool valid = newemailfld->text().size() >= ShortestAddress;
    if (valid)
        mailSettings().addRecipient(newemailfld->text(), mode);
    close();
    // Opens the preferences again if need be, since it is they that save the document.
    PrefsWindow* prefs = ShowPrefsWindow(PrefsTab::Alarm);
    prefs->ListEmailAdresses();
    if (!valid)
        showMessageFor(prefs, "Please enter a valid email address");
}

void ShowEmailAddressWindow(RecipientMode mode, QWidget* opener)
{
    auto* dialog = theWindow<EmailAddressWindow>();
    dialog->mode = mode;
    if (dialog->isHidden()) {
        dialog->move(opener->geometry().center() - dialog->rect().center());
        dialog->createWinId();
    }
    dialog->windowHandle()->setTransientParent(opener->windowHandle());
    bringToFront(dialog);
}

}  // namespace lumivesta
