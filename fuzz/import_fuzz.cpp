#include "core/lights_document.h"
#include "core/prefs.h"
#include "fuzz_target.h"
#include "platform/files.h"
#include "scenario/scenario_player.h"
#include "schedule/schedule_records.h"
#include "settings/apply.h"
#include "settings/transfer.h"
#include "ui/main/main_window.h"
#include "ui/main/source_list.h"
#include "ui/setting/setting_page.h"

#include <QDir>

namespace lumivesta {

namespace {

/// Opens every panel and runs every kind of record, so that whatever the file holds is also read.
void useEverything()
{
    AppleListbox& list = *mainWindow()->AppleListbox1;
    for (int row = 0; row < list.ListCount(); ++row) {
        list.Expand(row);
        list.setListIndex(row);
    }
    ShowLumivestaLightSetting(0);
    SetScheduledLumivestaLightSetting(settingAt(0).id());
    StartLumivestaLightScenario(myscenarios().child(0).attribute("id"));
    myschedules().child<Schedule>(0).isDue({{2026, 1, 1}, {7, 0}}, {7, 0}, {16, 0});
}

}  // namespace

/// The input is the file that the user has chosen.
void fuzz(const QByteArray& input)
{
    for (const char* section : {"usescenarios", "ipalarm", "showmusic"})
        prefs::setprefsvalue(section, "1");
    const QString file = QDir::home().filePath("import.xml");
    if (!writeFileAtomically(file, input))
        qFatal("The input could not be written");

    bool accepted = false;
    const QObject listener;
    QObject::connect(lightsNotices(), &LightsNotices::replaced, &listener, [&] { accepted = true; });
    importLightsDocument(file);
    if (!accepted)
        return;
    useEverything();
    requireLoadableLights();
}

}  // namespace lumivesta
