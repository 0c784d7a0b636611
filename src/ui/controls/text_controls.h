#pragma once

#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace lumivesta {

/// A label that shows its text as it is, whatever markup it may hold.
class MyStaticText : public QLabel {
    Q_OBJECT

public:
    explicit MyStaticText(QWidget* parent = nullptr);
    explicit MyStaticText(const QString& text, QWidget* parent = nullptr);

    /// Takes a carriage return for a line break, as some UI texts do.
    void setText(QString text);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

/// A small column heading or read-out. Clicks go through it to the slider that it may overlap.
class GreyLabel : public QLabel {
    Q_OBJECT

public:
    GreyLabel(const QString& text, int pixelSize, Qt::Alignment horizontal, QWidget* parent);
};

class MyEditField : public QLineEdit {
    Q_OBJECT

public:
    explicit MyEditField(QWidget* parent = nullptr);

signals:
    /// The Return key alone, not the keypad's Enter.
    void returnKeyPressed();
    /// Not for a menu that opens over the field.
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

/// Comes up over a label when that is clicked, to rename in place. Return or a loss of focus commits, once.
class RenameField : public MyEditField {
    Q_OBJECT

public:
    /// The name as the document holds it, which the label may show otherwise (a carriage return as a line feed).
    using StoredName = std::function<QString()>;

    /// Return in the empty field commits `nameWhenEmpty`, if there is one; otherwise an empty field stays open.
    RenameField(MyStaticText* label, StoredName storedName, const QString& nameWhenEmpty, QWidget* parent);

    void beginEditing();

    /// Commits a name that differs from the stored one, if there is one, and hides the field.
    void endEditing();

signals:
    void renamed(const QString& name);

private:
    MyStaticText* m_label;
    StoredName m_storedName;
    QString m_stored;  // what the field was opened with
    bool m_editing = false;
};

}  // namespace lumivesta
