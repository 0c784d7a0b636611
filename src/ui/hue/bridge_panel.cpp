#include "ui/hue/bridge_panel.h"

#include "core/texts.h"
#include "core/ui_texts.h"
#include "ui/controls/picture_button.h"
#include "ui/controls/status_rows.h"
#include "ui/controls/tab_panel.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"
#include "ui/controls/unit_name_row.h"
#include "ui/main/editor_host.h"
#include "ui/main/main_window.h"

#include <QPushButton>
#include <QTimer>

namespace lumivesta {

namespace {

using enum Anchor;
using enum BridgeReport::State;

constexpr QSize DesignSize{620, 420};

QString lampsText(Bridge entry)
{
    QStringList names;
    for (const Lamp lamp : entry.lamps())
        names << lamp.name();
    if (names.isEmpty())
        return "It has no lamps. Add them with the bridge's own app, then refresh the status.";
    return "Its lamps are part of every light setting that you make from now on:\n" + names.join(", ");
}

/// Never the bridge's own wording of an error, which can quote the user name.
QString reportText(Bridge entry, BridgeReport report)
{
    switch (report.state) {
    case Connected:
        return "Connected to the bridge at " + entry.ip() + ".\n\n" + lampsText(entry);
    case AwaitingLinkButton:
        return "Press the link button on the bridge to let Lumivesta control its lamps.\nWaiting for the button...";
    case Refused:
        return "The bridge at " + entry.ip() + " refused the request (error " + QString::number(report.error) + ").";
    case Unintelligible:
        return "The reply from " + entry.ip() + " could not be understood. Is that the bridge's IP number?";
    case Silent:
        break;
    }
    return "No reply from " + entry.ip() + ". Check that the bridge is switched on and has that IP number.";
}

}  // namespace

PhilipsHueBridgeControl::PhilipsHueBridgeControl(Unit entry)
    : Panel(DesignSize), m_bridge(entry), m_nameRow(new UnitNameRow(m_bridge, this)), m_askAgain(new QTimer(lifetime()))
{
    m_nameRow->UnitHelpInfo->show();
    auto* tabs = makeControl<TabPanel>(this, "TabPanel1", t_Status());
    tabs->setFont(uiFont(10));
    place(tabs, {20, 37, 580, 363}, Left | Top | Right);
    makeStatusPage(tabs->addPage(t_Status()));

    m_askAgain->setSingleShot(true);
    m_askAgain->setInterval(std::chrono::seconds(2));
    connect(m_askAgain, &QTimer::timeout, this, [this] { MyHueClient->contact(m_bridge().mac()); });
    connect(MyHueClient, &HueClient::contacted, lifetime(),
            [this](const QString& mac, BridgeReport report) { showReport(mac, report); });
    refresh();
}

void PhilipsHueBridgeControl::closing()
{
    m_nameRow->UnitNameFld->endEditing();
}

void PhilipsHueBridgeControl::makeStatusPage(QWidget* page)
{
    const Unit entry = m_bridge();
    addStatusCaption(page, "MyStaticText3", t_macaddress(), 72);
    addStatusValue<MyStaticText>(page, "theMacAddressFld", {}, {167, 73, 413, 20}, entry.mac());

    addStatusCaption(page, "MyStaticText4", t_ipnumber(), 104);
    UnitIPFld = addStatusValue<MyEditField>(page, "UnitIPFld", t_ipnumber(), {167, 104, 217, 22});
    UnitIPFld->setText(entry.ip());
    connect(UnitIPFld, &MyEditField::returnKeyPressed, this, &PhilipsHueBridgeControl::commitAddress);

    addStatusCaption(page, "MyStaticText2", t_portnumber(), 138);
    addStatusValue<MyStaticText>(page, "UnitPortFld", {}, {167, 139, 413, 20}, entry.attribute("port"));

    addStatusCaption(page, "MyStaticText7", t_Status(), 170);
    TempTXT = addStatusValue<MyStaticText>(page, "TempTXT", {}, {167, 175, 413, 183});
    TempTXT->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TempTXT->setWordWrap(true);

    auto* refreshButton = makeControl<QPushButton>(page, "BevelButton3", t_Refresh(), t_Refresh());
    place(refreshButton, {396, 364, 184, 22}, Top | Right);
    connect(refreshButton, &QPushButton::clicked, this, &PhilipsHueBridgeControl::refresh);
}

void PhilipsHueBridgeControl::commitAddress()
{
    changeUnitAddress(m_bridge(), UnitIPFld->text());
    if (m_bridge().ip() != UnitIPFld->text())
        return;
    UnitIPFld->clearFocus();
    refresh();
}

void PhilipsHueBridgeControl::refresh()
{
    TempTXT->setText("Contacting the bridge at " + m_bridge().ip() + "...");
    MyHueClient->contact(m_bridge().mac());
}

void PhilipsHueBridgeControl::showReport(const QString& mac, BridgeReport report)
{
    const Bridge entry(m_bridge());
    if (!sameText(mac, entry.mac()))
        return;
    TempTXT->setText(reportText(entry, report));
    if (!UnitIPFld->hasFocus())
        UnitIPFld->setText(entry.ip());
    if (report.state == AwaitingLinkButton)
        m_askAgain->start();
    else
        m_askAgain->stop();
}

void ShowPhilipsHueBridge(Unit entry)
{
    MainContainerControl& host = *mainWindow()->MainContainerControl1;
    host.stack(new PhilipsHueBridgeControl(entry), 0, DesignSize.height());
    host.showPage(DesignSize.height());
}

}  // namespace lumivesta
