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

/// Comes up over a name, to rename in place. Return commits, once, and so does endEditing(), which the panel runs as
/// it closes, so that a name typed without Return is kept when the user leaves or quits.
class RenameField : public MyEditField {
    Q_OBJECT

public:
    /// The name as the document holds it, which a label may show otherwise (a carriage return as a line feed).
    using StoredName = std::function<QString()>;

    /// Return in the empty field commits `nameWhenEmpty`, if there is one; otherwise an empty field stays open.
    RenameField(StoredName storedName, const QString& nameWhenEmpty, QWidget* parent);
    /// Over a label: a click on the label opens the field, which shows a new name there. A loss of focus commits too.
    RenameField(MyStaticText* label, StoredName storedName, const QString& nameWhenEmpty, QWidget* parent);

    bool isEditing() const { return m_editing; }

    void beginEditing();

    /// As Return does.
    void commit();

    /// Commits the name typed, unless it is empty or the stored one, and hides the field.
    void endEditing();

signals:
    void renamed(const QString& name);

private:
    MyStaticText* m_label = nullptr;
    StoredName m_storedName;
    QString m_nameWhenEmpty;
    QString m_stored;  // what the field was opened with
    bool m_editing = false;
};

}  // namespace lumivesta
