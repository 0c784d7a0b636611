#include "ui/navigation/navigation.h"

#include "core/lights_document.h"
#include "core/notices.h"
#include "settings/setting_records.h"
#include "settings/zones.h"
#include "ui/alarm/camera_panel.h"
#include "ui/main/editor_host.h"
#include "ui/main/main_window.h"
#include "ui/main/navigation_state.h"
#include "ui/main/news_view.h"
#include "ui/main/row_tags.h"
#include "ui/main/source_list.h"
#include "ui/main/source_list_contents.h"
#include "ui/media/movie_list.h"
#include "ui/media/music_list.h"
#include "ui/scenario/scenario_editor.h"
#include "ui/scenario/scenario_list.h"
#include "ui/schedule/schedule_editor.h"
#include "ui/setting/setting_list.h"
#include "ui/setting/zone_panel.h"
#include "ui/unit/unit_editor.h"
#include "ui/unit/unit_status_list.h"

namespace lumivesta {

namespace {

void showSection(MainWindow& window, int tag)
{
    switch (tag) {
    case tags::Units:
        window.add = true;
        LumivestaLightUnitIndex = -tag;
        ShowLumivestaUnitList();
        break;
    case tags::Settings:
        window.add = window.add1 = true;
        LumivestaZoneIndex = -tag;
        ShowLumivestaLightSettingList();
        break;
    case tags::Schedules:
        LumivestaLightSettingIndex = -tag;
        ShowLumivestaLightSchedules();
        break;
    case tags::Scenarios:
        window.add1 = true;
        LumivestaLightSettingIndex = -tag;
        ShowLumivestaLightScenarios();
        break;
    case tags::Alarm:
        ShowLumivestaIPCameras();
        LumivestaLightSettingIndex = -tag;
        break;
    case tags::Music:
        LumivestaLightSettingIndex = -tag;
        ShowLumivestaMusicList();
        break;
    case tags::Movies:
        ShowLumivestaMovieList();
        break;
    default:
        break;
    }
}

void showRow(MainWindow& window, int tag)
{
    if (const auto unit = tags::Unit.indexOf(tag)) {
        window.add = window.remove = true;
        LumivestaLightUnitIndex = *unit;
        ShowLumivestaLightUnit(*unit);
    } else if (const auto zone = tags::Zone.indexOf(tag)) {
        window.add = window.remove = window.add1 = true;
        LumivestaZoneIndex = *zone;
        ShowLumivestaLightZoneList();
    } else if (const auto setting = tags::Playlist.indexOf(tag)) {
        LumivestaLightSettingIndex = *setting;
        ShowLumivestaMusicList(*setting);
    } else {
        showSection(window, tag);
    }
}

void AppleListbox1_Change()
{
    MainWindow& window = *mainWindow();
    window.CleanUpUI();
    if (const RowPointer row = window.AppleListbox1->GetSelectedRow()) {
        window.MainHTMLViewer->hide();
        showRow(window, tagOf(row));
    } else if (window.MainHTMLViewer->isHidden()) {
        window.MainHTMLViewer->loadNews();
    }
    RefreshBot();
}

/// The editor of a setting or a scenario opens under the row that was selected, so a click on that row is the way back.
void AppleListbox1_CellClick(int number, QPoint position)
{
    const MainWindow& window = *mainWindow();
    const bool showsSetting = LumivestaLightSettingIndex >= 0 && !window.MainContainerControl1->isHidden();
    const bool showsEditor = showsSetting || MyLumivestaLightScenarioControl;
    if (showsEditor && number == window.AppleListbox1->ListIndex() && position.x() >= AppleListbox::IndentWidth)
        AppleListbox1_Change();
}

void AppleListbox1_ExpandRow(int number)
{
    if (tagOf(mainWindow()->AppleListbox1->GetChildAtRowNumber(number)) == tags::Music)
        GenerateMusicMenu();
}

void AppleListbox1_DropObject(const RowPointer& row, const QString& settingId)
{
    if (const auto zone = tags::Zone.indexOf(tagOf(row)))
        addToZone(findSetting(settingId), myzones().child(*zone).attribute("id"));
}

}  // namespace

void connectNavigation(QObject* owner)
{
    const AppleListbox* list = mainWindow()->AppleListbox1;
    QObject::connect(list, &AppleListbox::Change, owner, AppleListbox1_Change);
    QObject::connect(list, &AppleListbox::CellClick, owner, AppleListbox1_CellClick);
    QObject::connect(list, &AppleListbox::ExpandRow, owner, AppleListbox1_ExpandRow);
    QObject::connect(list, &AppleListbox::textDropped, owner, AppleListbox1_DropObject);

    QObject::connect(lightsNotices(), &LightsNotices::settingMoved, owner, [](int from, int to) {
        LumivestaLightSettingIndex = indexAfterMove(LumivestaLightSettingIndex, from, to);
    });
    QObject::connect(lightsNotices(), &LightsNotices::settingRemoved, owner, [](int removed) {
        LumivestaLightSettingIndex = indexAfterRemoval(LumivestaLightSettingIndex, removed);
    });
    followLightsDocument(owner);
}

}  // namespace lumivesta
