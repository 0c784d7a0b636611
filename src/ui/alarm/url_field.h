#pragma once

#include "ui/controls/text_controls.h"

namespace lumivesta {

/// A field for a URL, which shows a password in it only while the field is being edited.
class UrlField : public MyEditField {
    Q_OBJECT

public:
    explicit UrlField(QWidget* parent);

    QString url() const { return m_editing ? text() : m_url; }
    void setUrl(const QString& url);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setEditing(bool editing);

    QString m_url;
    bool m_editing = false;
};

}  // namespace lumivesta
