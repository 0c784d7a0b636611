#pragma once

#include "units/unit_edits.h"

#include <QObject>

class QLineEdit;

namespace lumivesta {

/// The controls of the status tab that keep and reset a unit's two authentication codes. They stay hidden, since
/// nothing asks for the codes so far.
class AuthenticationControls : public QObject {
    Q_OBJECT

public:
    /// A reset goes to whatever address stands in `addressField`.
    AuthenticationControls(const UnitReference& unit, const QLineEdit* addressField, QWidget* page);

protected:
    bool eventFilter(QObject* field, QEvent* event) override;

private:
    void storeCodes();

    const UnitReference m_unit;
    QLineEdit* const Auth1;
    QLineEdit* const Auth2;
};

}  // namespace lumivesta
