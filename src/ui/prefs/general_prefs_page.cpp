#include "ui/prefs/general_prefs_page.h"

#include "core/prefs.h"
#include "core/ui_texts.h"
#include "schedule/schedule_log.h"
#include "schedule/sun_times.h"
#include "ui/controls/text_controls.h"
#include "ui/main/source_list_contents.h"
#include "ui/prefs/update_check.h"
#include "units/level_senders.h"

namespace lumivesta {

GeneralPrefsPage::GeneralPrefsPage(std::function<void()> moviesSwitched)
{
    QCheckBox* AutoUpdateCheckBox = prefCheckBox("AutoUpdateCheckBox", t_AutoCheckUpdates(), {"autoupdate"});
    AutoUpdateCheckBox->setChecked(prefs::number("autoupdate") >= 0);
    AutoUpdateCheckBox->setEnabled(!UpdateFeed.isEmpty());
    addRow({AutoUpdateCheckBox});
    addRow({prefCheckBox("LogarithmCheckBox", t_UseLogarithmical(), {"LogarithmScales"},
                         [](bool on) { LogarithmScales = on ? 1 : -1; })});
    addRow({note(t_LogarithmicDesc())});
    addRule();

    addLocation();
    addRow({prefCheckBox("logschCheckBox", t_LogScheduedActivity(), {"logsch", "0"}, [](bool on) { logsch = on; }),
            nullptr, logButton("ScheduleLogButton", ScheduleLogName)});
    addRule();

    addSections(std::move(moviesSwitched));
    m_column->addStretch();
}

void GeneralPrefsPage::addLocation()
{
    const auto update = [this] { recomputeSunTimes(); };
    addRow({label(t_LngLatTitle())});
    addRow({caption(t_Latitude()), prefField("latFld", t_Latitude(), "Latitude", update), nullptr});
    addRow({caption(t_Longitude()), prefField("lngFld", t_Longitude(), "Longitude", update), nullptr});
    addRow({prefCheckBox("DSTCheckBox", t_DaylightSavingsTime(), {"DST", "0"}, [this](bool on) {
        IsDaylightSavingsTime = on;
        recomputeSunTimes();
    })});
    suntimes = label({}, "suntimes");
    suntimes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addRow({suntimes});
    recomputeSunTimes();
}

void GeneralPrefsPage::addSections(std::function<void()> moviesSwitched)
{
    const auto rebuild = [](bool) { BuildAppleListBox(); };
    addRow({prefCheckBox("ScenariosCheckBox", t_UseScenarios(), {"usescenarios"}, rebuild)});
    addRow({prefCheckBox("MusicCheckBox", t_ShowMusicList(), {"showmusic"}, rebuild)});
    addRow({prefCheckBox("MoviesCheckBox", t_UseLumivestaMovies(), {"usemovies"},
                         [moviesSwitched = std::move(moviesSwitched)](bool) {
                             BuildAppleListBox();
                             moviesSwitched();
                         })});
}

void GeneralPrefsPage::recomputeSunTimes()
{
    const auto [sunrise, sunset] = getSunriseSunset(prefs::number("Longitude"), prefs::number("Latitude"));
    const QString today = ' ' + t_today() + ": ";
    suntimes->setText(t_LngLatDesc() + "\n\n" + t_Sunrise() + today + sunrise + '\n' + t_Sunset() + today + sunset);
}

}  // namespace lumivesta
