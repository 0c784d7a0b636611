#pragma once

#include "ui/controls/anchors.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>
#include <functional>

namespace lumivesta {

class MyEditField;
class MyStaticText;

/// A page of the preferences: a column of rows, and the kinds of control that the rows are made of.
/// A control comes filled, and its handler hears only of what the user changes.
class PrefsPage : public QWidget {
protected:
    /// A preference that is stored as "1" for on.
    struct Switch {
        const char* key;
        const char* off = "-1";
    };
    using Toggled = std::function<void(bool on)>;
    using Edited = std::function<void(const QString& text)>;

    /// The user-action code of every control of the preferences.
    static constexpr int UserAction = 1;

    PrefsPage();

    QCheckBox* checkBox(const char* name, const QString& caption, bool ticked, Toggled toggled);
    MyEditField* field(const char* name, const QString& accessibleName, const QString& text, Edited edited);
    QPushButton* button(const char* name, const QString& caption, std::function<void()> pressed);
    MyStaticText* label(const QString& text, const char* name = "");
    /// A label in front of a field, as wide as the others so that the fields line up.
    MyStaticText* caption(const QString& text);
    /// An explanation in small print, which wraps.
    MyStaticText* note(const QString& text);

    // These store their preference at every change, before `stored` runs.
    QCheckBox* prefCheckBox(const char* name, const QString& caption, Switch pref, Toggled stored = {});
    MyEditField* prefField(const char* name, const QString& accessibleName, const char* key,
                           std::function<void()> stored = {});

    /// Reveals the log of this month, or the folder of the logs while there is none.
    QPushButton* logButton(const char* name, const char* logName);

    /// Adds controls side by side; a null among them is a gap that takes the spare width.
    void addRow(std::initializer_list<QWidget*> controls);
    void addRule();

    QVBoxLayout* m_column;
};

}  // namespace lumivesta
