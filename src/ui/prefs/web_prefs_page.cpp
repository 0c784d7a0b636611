#include "ui/prefs/web_prefs_page.h"

#include "core/numbers.h"
#include "core/prefs.h"
#include "core/ui_texts.h"
#include "platform/lan_address.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"
#include "ui/controls/user_action.h"
#include "web/access_log.h"
#include "web/sharing.h"
#include "web/web_server.h"

#include <QComboBox>

namespace lumivesta {

namespace {

constexpr int LastPrivilegedPort = 1024;
constexpr int LastPort = 65535;

bool webIsOn()
{
    return prefs::number("web") == 1;
}

QString storedPort()
{
    return QString::number(toInteger(prefs::number("port")));
}

}  // namespace

WebPrefsPage::WebPrefsPage()
{
    addRow({prefCheckBox("WebCheckBox", t_Enablewebinterface(), {"web", "0"}, [this](bool) { followWebSwitch(); })});
    addPort();
    addRule();

    MyEditField* PasswordFld = prefField("PasswordFld", t_Password(), "password");
    PasswordFld->setEchoMode(QLineEdit::Password);
    addRow({caption(t_Password()), PasswordFld, nullptr});
    addRow({note(t_PortNrDocs())});
    addRule();

    addSharing();
    addRule();
    addRow({prefCheckBox("LogWebCheckBox", t_Logwebactivity(), {"logweb", "0"}), nullptr,
            logButton("WebLogButton", AccessLogName)});
    m_column->addStretch();
}

void WebPrefsPage::addPort()
{
    PortPopup = makeControl<QComboBox>(this, "PortPopup", t_portnumber());
    PortPopup->addItems({"8008", "8080", "8081", "8090"});
    onUserChange(PortPopup, UserAction, [this](int) {
        prefs::setprefsvalue("port", PortPopup->currentText());
        showPort();
        followWebSwitch();
    });

    PortFld = field("PortFld", t_portnumber(), {}, [this](const QString& text) {
        if (const int port = toInteger(leadingNumber(text)); port > LastPrivilegedPort && port <= LastPort)
            prefs::setprefsvalue("port", text);
        showAddress();
    });
    PortFld->setFixedWidth(70);
    // A number that was refused must not stay there as if it counted.
    connect(PortFld, &QLineEdit::editingFinished, this, &WebPrefsPage::showPort);

    UrlLabel = label({}, "UrlLabel");
    UrlLabel->setFont(uiFont(theTextSize, true));
    UrlLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    addRow({caption("Address"), UrlLabel, nullptr});
    addRow({caption(t_portnumber()), PortPopup, PortFld, nullptr});
    addRow({note("A new port takes effect the next time the web interface is enabled or Lumivesta is started.")});
    showPort();
}

void WebPrefsPage::addSharing()
{
    addRow({prefCheckBox("ShareMusicCheckBox", t_ShareMusic(), {"sharemusic"},
                         [](bool on) { ShareMusic = on ? 1 : -1; })});
    ShareMoviesCheckBox = prefCheckBox("ShareMoviesCheckBox", t_ShareMovies(), {"sharemovies"},
                                       [](bool on) { ShareMovies = on ? 1 : -1; });
    addRow({ShareMoviesCheckBox});
    followMoviesSwitch();
}

void WebPrefsPage::followMoviesSwitch()
{
    const bool usesMovies = prefs::number("usemovies") == 1;
    ShareMoviesCheckBox->setEnabled(usesMovies);
    if (usesMovies)
        return;
    ShareMoviesCheckBox->setChecked(false);
    prefs::setprefsvalue("sharemovies", "-1");
    ShareMovies = -1;
}

void WebPrefsPage::followWebSwitch()
{
    if (webIsOn())
        StartWebInterface();
    else
        StopWebInterface();
    showAddress();
}

void WebPrefsPage::showPort()
{
    const int row = PortPopup->findText(storedPort());
    PortPopup->setCurrentIndex(row >= 0 ? row : PortPopup->findText("8080"));
    PortFld->setText(storedPort());
    showAddress();
}

void WebPrefsPage::showAddress()
{
    UrlLabel->setText(webIsOn() ? "http://" + lanAddress() + ':' + storedPort() + '/' : "–");
}

}  // namespace lumivesta
