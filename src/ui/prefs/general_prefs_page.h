#pragma once

#include "ui/prefs/prefs_page.h"

namespace lumivesta {

/// Updates, the intensity scale, the place for which the sun times are computed, and the optional sections.
class GeneralPrefsPage : public PrefsPage {
public:
    explicit GeneralPrefsPage(std::function<void()> moviesSwitched);

private:
    void addLocation();
    void addSections(std::function<void()> moviesSwitched);
    void recomputeSunTimes();

    MyStaticText* suntimes;
};

}  // namespace lumivesta
