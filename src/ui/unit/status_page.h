#pragma once

#include "units/unit_edits.h"

#include <QObject>

class QComboBox;
class QLineEdit;

namespace lumivesta {

class MyStaticText;

/// The tab for a unit's address, for what it reports about itself, and for the two settings that only the unit keeps.
class StatusPage : public QObject {
    Q_OBJECT

public:
    /// Asks the unit for a report, and takes its replies for as long as `lifetime` lives.
    StatusPage(const UnitReference& unit, QWidget* page, QObject* lifetime);

private:
    void makeAddressRows(QWidget* page);
    void makeSettings(QWidget* page);
    void makeReports(QWidget* page);

    QString shortNotice() const;
    QString requestNotice() const;
    void requestAfresh() const;
    void showInfo(const QString& text, int pwmStep, int heatThreshold);

    const UnitReference m_unit;
    QLineEdit* UnitIPFld = nullptr;
    QComboBox* PWMPopup = nullptr;
    QComboBox* TempPopup = nullptr;    // heat threshold
    MyStaticText* TempTXT = nullptr;   // device data
    MyStaticText* TempTXT1 = nullptr;  // light output
};

}  // namespace lumivesta
