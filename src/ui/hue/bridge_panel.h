#pragma once

#include "hue/hue_client.h"
#include "ui/controls/panel.h"
#include "units/unit_edits.h"

class QTimer;

namespace lumivesta {

class MyEditField;
class MyStaticText;
class UnitNameRow;

/// A bridge's name and address, and how the last contact with it went. While the bridge waits for its link button the
/// panel keeps asking, so the press is all that the user has to do.
class PhilipsHueBridgeControl : public Panel {
    Q_OBJECT

public:
    explicit PhilipsHueBridgeControl(Unit entry);

protected:
    void closing() override;

private:
    void makeStatusPage(QWidget* page);
    void commitAddress();
    void refresh();
    void showReport(const QString& mac, BridgeReport report);

    const UnitReference m_bridge;
    UnitNameRow* const m_nameRow;
    MyEditField* UnitIPFld;
    MyStaticText* TempTXT;  // the info text
    QTimer* m_askAgain;
};

/// Opens the panel of a registry entry in the content area, and contacts the bridge.
void ShowPhilipsHueBridge(Unit entry);

}  // namespace lumivesta
