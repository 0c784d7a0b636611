#include "ui/controls/text_controls.h"

#include "ui/controls/theme.h"

#include <QKeyEvent>

namespace lumivesta {

MyStaticText::MyStaticText(QWidget* parent) : MyStaticText(QString(), parent) {}

MyStaticText::MyStaticText(const QString& text, QWidget* parent) : QLabel(parent)
{
    setFont(uiFont(theTextSize));
    setTextFormat(Qt::PlainText);
    setText(text);
}

void MyStaticText::setText(QString text)
{
    QLabel::setText(text.replace('\r', '\n'));
}

void MyStaticText::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

GreyLabel::GreyLabel(const QString& text, int pixelSize, Qt::Alignment horizontal, QWidget* parent) : QLabel(parent)
{
    QPalette grey;
    grey.setColor(QPalette::WindowText, {0x66, 0x66, 0x66});
    setPalette(grey);
    setFont(uiFont(pixelSize));
    setAlignment(horizontal | Qt::AlignVCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextFormat(Qt::PlainText);
    setText(text);
}

MyEditField::MyEditField(QWidget* parent) : QLineEdit(parent)
{
    setFont(uiFont(theTextSize));
}

void MyEditField::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return)
        emit returnKeyPressed();
}

void MyEditField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::MenuBarFocusReason)
        emit focusLost();
}

RenameField::RenameField(StoredName storedName, const QString& nameWhenEmpty, QWidget* parent)
    : MyEditField(parent), m_storedName(std::move(storedName)), m_nameWhenEmpty(nameWhenEmpty)
{
    hide();
    connect(this, &MyEditField::returnKeyPressed, this, &RenameField::commit);
}

RenameField::RenameField(MyStaticText* label, StoredName storedName, const QString& nameWhenEmpty, QWidget* parent)
    : RenameField(std::move(storedName), nameWhenEmpty, parent)
{
    m_label = label;
    connect(label, &MyStaticText::pressed, this, &RenameField::beginEditing);
    connect(this, &MyEditField::focusLost, this, [this] {
        if (!text().isEmpty())
            endEditing();
    });
}

void RenameField::beginEditing()
{
    if (!std::exchange(m_editing, true)) {
        setText(m_storedName());
        m_stored = text();
    }
    show();
    raise();
    setFocus();
    selectAll();
}

void RenameField::commit()
{
    if (text().isEmpty())
        setText(m_nameWhenEmpty);
    if (!text().isEmpty())
        endEditing();
}

void RenameField::endEditing()
{
    if (!std::exchange(m_editing, false))
        return;
    // Hiding a focused field would hand the focus to the next control, where a key could dim a lamp.
    clearFocus();
    hide();
    if (text().isEmpty() || text() == m_stored)
        return;
    if (m_label)
        m_label->setText(text());
    emit renamed(text());
}

}  // namespace lumivesta
