#include "ui/unit/authentication_controls.h"

#include "core/lights_document.h"
#include "core/ui_texts.h"
#include "ui/controls/anchors.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"
#include "units/unit_socket.h"

#include <QEvent>
#include <QPushButton>

namespace lumivesta {

namespace {

constexpr int CodeLength = 3;
constexpr int HighestCode = 250;

template <typename Control, typename... Arguments>
Control* makeHidden(QWidget* page, const char* name, QRect rect, Arguments&&... arguments)
{
    auto* control = makeControl<Control>(page, name, {}, std::forward<Arguments>(arguments)...);
    place(control, rect);
    control->hide();
    return control;
}

}  // namespace

AuthenticationControls::AuthenticationControls(const UnitReference& unit, const QLineEdit* addressField, QWidget* page)
    : QObject(page), m_unit(unit), Auth1(makeHidden<QLineEdit>(page, "Auth1", {30, 467, 80, 22})),
      Auth2(makeHidden<QLineEdit>(page, "Auth2", {30, 501, 80, 22}))
{
    makeHidden<MyStaticText>(page, "MyStaticText5", {30, 435, 125, 20}, "Authentication")->setAlignment(Qt::AlignRight);
    for (QLineEdit* field : {Auth1, Auth2}) {
        field->setAccessibleName(t_Authentication());
        field->setMaxLength(CodeLength);
        field->setEchoMode(QLineEdit::Password);
    }
    Auth1->installEventFilter(this);

    makeHidden<MyStaticText>(page, "MyStaticText2", {50, -27, 125, 20}, t_portnumber())->setEnabled(false);
    auto* port = makeHidden<MyStaticText>(page, "UnitPortFld", {187, -26, 348, 20}, unit().attribute("port"));
    port->setEnabled(false);

    auto* reset = makeHidden<QPushButton>(page, "BevelButton4", {396, 72, 184, 22}, "Reset Auth. Codes");
    reset->setFont(uiFont(10));
    reset->setEnabled(false);
    connect(reset, &QPushButton::clicked, this, [addressField, port] {
        MyUDPSock1->send({Operation::ResetAuthCodes}, addressField->text().toStdString(),
                         toInteger(leadingNumber(port->text())));
    });
}

bool AuthenticationControls::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        storeCodes();
    return false;
}

void AuthenticationControls::storeCodes()
{
    if (const double code = leadingNumber(Auth1->text()); code < 0 || code > HighestCode)
        Auth1->setText(MyUDPSock1->key().defaultAuthCode);
    for (const Unit unit : entryAndCopies(m_unit())) {
        unit.set("auth1", Auth1->text());
        unit.set("auth2", Auth2->text());
    }
    SaveLumivestaLightXML();
}

}  // namespace lumivesta
