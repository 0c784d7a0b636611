#include "ui/prefs/prefs_page.h"

#include "core/activity.h"
#include "core/monthly_log.h"
#include "core/prefs.h"
#include "core/ui_texts.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"
#include "ui/controls/user_action.h"

#include <QFile>

namespace lumivesta {

PrefsPage::PrefsPage() : m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(18, 16, 18, 16);
    m_column->setSpacing(8);
}

QCheckBox* PrefsPage::checkBox(const char* name, const QString& caption, bool ticked, Toggled toggled)
{
    auto* box = makeControl<QCheckBox>(this, name, caption, plainCaption(caption));
    box->setChecked(ticked);
    onUserChange(box, UserAction, std::move(toggled));
    return box;
}

MyEditField* PrefsPage::field(const char* name, const QString& accessibleName, const QString& text, Edited edited)
{
    auto* field = makeControl<MyEditField>(this, name, accessibleName);
    field->setText(text);
    onUserChange(field, UserAction, std::move(edited));
    return field;
}

QPushButton* PrefsPage::button(const char* name, const QString& caption, std::function<void()> pressed)
{
    auto* button = makeControl<QPushButton>(this, name, caption, plainCaption(caption));
    connect(button, &QPushButton::clicked, this, std::move(pressed));
    return button;
}

MyStaticText* PrefsPage::label(const QString& text, const char* name)
{
    return makeControl<MyStaticText>(this, name, {}, text);
}

MyStaticText* PrefsPage::caption(const QString& text)
{
    MyStaticText* caption = label(text);
    caption->setMinimumWidth(std::max(caption->sizeHint().width(), 100));
    return caption;
}

MyStaticText* PrefsPage::note(const QString& text)
{
    MyStaticText* note = label(text);
    note->setFont(uiFont(theTextSize - 1));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignTop);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette muted;
    muted.setColor(QPalette::WindowText, QColor(0x55, 0x4E, 0x48));
    note->setPalette(muted);
    return note;
}

QCheckBox* PrefsPage::prefCheckBox(const char* name, const QString& caption, Switch pref, Toggled stored)
{
    return checkBox(name, caption, prefs::number(pref.key) > 0, [pref, stored = std::move(stored)](bool on) {
        prefs::setprefsvalue(pref.key, on ? "1" : pref.off);
        if (stored)
            stored(on);
    });
}

MyEditField* PrefsPage::prefField(const char* name, const QString& accessibleName, const char* key,
                                  std::function<void()> stored)
{
    return field(name, accessibleName, prefs::getprefsvalue(key),
                 [key, stored = std::move(stored)](const QString& text) {
                     prefs::setprefsvalue(key, text);
                     if (stored)
                         stored();
                 });
}

QPushButton* PrefsPage::logButton(const char* name, const char* logName)
{
    return button(name, t_ShowLogFiles(), [logName] {
        makePrivateFolder(logsFolder());
        const QString log = monthlyLogFile(logName, Clock::now().date());
        ShowFolder(QFile::exists(log) ? log : logsFolder());
    });
}

void PrefsPage::addRow(std::initializer_list<QWidget*> controls)
{
    auto* row = new QHBoxLayout;
    m_column->addLayout(row);
    for (QWidget* control : controls) {
        if (control)
            row->addWidget(control);
        else
            row->addStretch(1);
    }
}

void PrefsPage::addRule()
{
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setForegroundRole(QPalette::Mid);
    rule->setFixedHeight(9);
    m_column->addWidget(rule);
}

}  // namespace lumivesta
