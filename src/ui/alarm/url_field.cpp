#include "ui/alarm/url_field.h"

#include <QRegularExpression>

namespace lumivesta {

namespace {

QString withPasswordMasked(QString url)
{
    // Up to the last "@": a password that was typed by hand may hold any character unencoded.
    static const QRegularExpression credentials(R"(^((?:[^:]*://)?+[^:/]*:).+@)");
    return url.replace(credentials, "\\1••••••@");
}

}  // namespace

UrlField::UrlField(QWidget* parent) : MyEditField(parent)
{
    connect(this, &MyEditField::focusLost, this, [this] { setEditing(false); });
}

void UrlField::setUrl(const QString& url)
{
    m_url = url;
    setText(m_editing ? url : withPasswordMasked(url));
    setCursorPosition(0);
}

void UrlField::focusInEvent(QFocusEvent* event)
{
    setEditing(true);
    MyEditField::focusInEvent(event);
}

/// The one way to edit the field without giving it the focus.
void UrlField::dropEvent(QDropEvent* event)
{
    setEditing(true);
    MyEditField::dropEvent(event);
    setEditing(hasFocus());
}

void UrlField::setEditing(bool editing)
{
    const QString current = url();
    if (std::exchange(m_editing, editing) != editing)
        setUrl(current);
}

}  // namespace lumivesta
