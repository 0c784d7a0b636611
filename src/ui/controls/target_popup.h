#pragma once

#include <QComboBox>

namespace lumivesta {

/// Offers light settings and scenarios by name, in the document's order; a row's data is the id.
class TargetPopup : public QComboBox {
    Q_OBJECT

public:
    explicit TargetPopup(QWidget* parent);

    // Both append, so that a row such as "No lights" can come first.
    void addSettings();
    void addScenarios();

    /// Empty while no row is selected.
    QString selectedId() const { return currentData().toString(); }

    /// The last row with that id, without regard to case, or -1.
    int rowOf(const QString& id) const;
};

}  // namespace lumivesta
