#pragma once

#include "ui/prefs/prefs_page.h"

class QComboBox;

namespace lumivesta {

/// Whether the web remote runs, where it is reached, who gets in and what it shares.
class WebPrefsPage : public PrefsPage {
public:
    WebPrefsPage();

    /// Movies are not shared while they are switched off.
    void followMoviesSwitch();

private:
    void addPort();
    void addSharing();
    void followWebSwitch();
    void showPort();
    void showAddress();

    QComboBox* PortPopup;
    MyEditField* PortFld;
    MyStaticText* UrlLabel;
    QCheckBox* ShareMoviesCheckBox;
};

}  // namespace lumivesta
