#include "ui/unit/status_page.h"

#include "core/ui_texts.h"
#include "ui/controls/anchors.h"
#include "ui/controls/status_rows.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"
#include "ui/controls/user_action.h"
#include "ui/unit/authentication_controls.h"
#include "units/unit_models.h"
#include "units/unit_requests.h"
#include "units/unit_socket.h"

#include <QComboBox>
#include <QPushButton>

namespace lumivesta {

namespace {

constexpr int ButtonText = 10;

constexpr int PwmSteps = 10;
constexpr int CommonPwmBase = 240;
constexpr int LowestThreshold = 40;
constexpr int DefaultThreshold = 75;
constexpr int HighestThreshold = 80;

enum UserAction { PwmChosen = 33, ThresholdChosen = 34 };

QPushButton* makeButton(QWidget* page, const char* name, const QString& caption, int textSize, QRect rect)
{
    auto* button = makeControl<QPushButton>(page, name, {}, plainCaption(caption));
    button->setFont(uiFont(textSize));
    place(button, rect, Anchor::Top | Anchor::Right);
    return button;
}

QString frequencyText(int hertz)
{
    if (hertz < 1000)
        return QString::number(hertz) + " Hz";
    return formatNumber(hertz / 1000.0, u"0.00") + " kHz";
}

}  // namespace

StatusPage::StatusPage(const UnitReference& unit, QWidget* page, QObject* lifetime) : QObject(page), m_unit(unit)
{
    makeAddressRows(page);
    makeSettings(page);
    makeReports(page);
    new AuthenticationControls(unit, UnitIPFld, page);

    MyUDPSock1->setEditor(lifetime, unit().mac());
    connect(MyUDPSock1, &UDPSock1::editorInfoArrived, lifetime, std::bind_front(&StatusPage::showInfo, this));
    connect(MyUDPSock1, &UDPSock1::editorLevelsArrived, lifetime,
            [this](const QString& text) { TempTXT1->setText(text); });
    TempTXT->setText(requestNotice());
    GetLumivestaUnitStatus(unit());
}

void StatusPage::makeAddressRows(QWidget* page)
{
    addStatusCaption(page, "MyStaticText3", t_macaddress(), 72);
    addStatusValue<MyStaticText>(page, "theMacAddressFld", {}, {167, 73, 217, 20}, m_unit().mac());

    addStatusCaption(page, "MyStaticText4", t_ipnumber(), 104);
    auto* field = addStatusValue<MyEditField>(page, "UnitIPFld", t_ipnumber(), {167, 104, 217, 22});
    UnitIPFld = field;
    field->setText(m_unit().ip());
    field->setEnabled(false);
    QPushButton* unlock = makeButton(page, "BevelButton1", t_SugestIP(), ButtonText, {396, 104, 86, 22});
    QPushButton* save = makeButton(page, "BevelButton2", t_SaveIP(), ButtonText, {494, 104, 86, 22});
    save->setEnabled(false);

    // "DHCP" only locks the field again: the units have no such request.
    connect(unlock, &QPushButton::clicked, this, [=] {
        const bool manual = !field->isEnabled();
        unlock->setText(manual ? "DHCP" : plainCaption(t_SugestIP()));
        save->setEnabled(manual);
        field->setEnabled(manual);
        if (manual)
            field->setFocus();
    });
    connect(save, &QPushButton::clicked, this, [this] { changeUnitAddress(m_unit(), UnitIPFld->text()); });
    connect(field, &MyEditField::returnKeyPressed, this, [this] {
        UnitIPFld->clearFocus();
        changeUnitAddress(m_unit(), UnitIPFld->text());
    });
}

void StatusPage::makeSettings(QWidget* page)
{
    const auto configure = [this](void (*send)(int, Unit), int value) {
        if (const Unit unit = m_unit()) {
            send(value, unit);
            GetLumivestaUnitStatus(unit);
        }
    };

    addStatusCaption(page, "MyStaticText6", t_PWMFrequency(), 138);
    PWMPopup = addStatusValue<QComboBox>(page, "PWMPopup", t_PWMFrequency(), {167, 138, 413, 20});
    const int base = familyOf(m_unit().type()).pwmBase;
    for (int step = 1; step <= PwmSteps; ++step)
        PWMPopup->addItem(frequencyText(base * step) + (step == 1 ? " (normal)" : ""));
    PWMPopup->setCurrentIndex(base == CommonPwmBase ? 0 : -1);
    onUserChange(PWMPopup, PwmChosen, [configure](int row) { configure(SetPWMFrequency, row + 1); });

    addStatusCaption(page, "MyStaticText8", t_HeatThreshold(), 170)
        ->setToolTip(
            "The temperature at witch light output will be reduced to prevent the LED driver from overheating.");
    TempPopup = addStatusValue<QComboBox>(page, "TempPopup", t_HeatThreshold(), {167, 170, 413, 20});
    for (int degrees = LowestThreshold; degrees <= HighestThreshold; ++degrees)
        TempPopup->addItem(QString::number(degrees) + (degrees == DefaultThreshold ? "°C (default)" : "°C"), degrees);
    TempPopup->setCurrentIndex(TempPopup->findData(DefaultThreshold));
    onUserChange(TempPopup, ThresholdChosen,
                 [this, configure](int row) { configure(SetTmax, TempPopup->itemData(row).toInt()); });
}

void StatusPage::makeReports(QWidget* page)
{
    addStatusCaption(page, "MyStaticText7", t_Status(), 202);
    TempTXT = addStatusValue<MyStaticText>(page, "TempTXT", {}, {167, 206, 413, 76}, t_Unknown());
    TempTXT1 = addStatusValue<MyStaticText>(page, "TempTXT1", {}, {167, 282, 413, 199}, t_Unknown());
    for (MyStaticText* report : {TempTXT, TempTXT1}) {
        report->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        report->setWordWrap(true);
        connect(report, &MyStaticText::pressed, this, [this, report] {
            report->setText(requestNotice());
            requestAfresh();
        });
    }

    QPushButton* refresh = makeButton(page, "BevelButton3", t_Refresh(), theTextSize, {396, 493, 184, 22});
    refresh->setFocusPolicy(Qt::NoFocus);
    connect(refresh, &QPushButton::clicked, this, [this] {
        TempTXT->setText(shortNotice());
        TempTXT1->clear();
        requestAfresh();
    });
}

QString StatusPage::shortNotice() const
{
    return "Requesting status report from " + UnitIPFld->text() + "...";
}

QString StatusPage::requestNotice() const
{
    return shortNotice() + "\nIf there is no responce the unit may be to busy to reply,\nor it may be inaccessible.";
}

void StatusPage::requestAfresh() const
{
    MyUDPSock1->dropFragments();
    if (const Unit unit = m_unit())
        GetLumivestaUnitStatus(unit);
}

void StatusPage::showInfo(const QString& text, int pwmStep, int heatThreshold)
{
    TempTXT->setText(text);
    if (pwmStep <= PwmSteps)
        PWMPopup->setCurrentIndex(pwmStep - 1);
    if (const int row = TempPopup->findData(heatThreshold); row >= 0)
        TempPopup->setCurrentIndex(row);
}

}  // namespace lumivesta
