#include "ui/main/source_list_contents.h"

#include "alarm/alarm_state.h"
#include "core/lights_document.h"
#include "core/notices.h"
#include "core/pictures.h"
#include "core/prefs.h"
#include "core/ui_texts.h"
#include "ui/main/main_window.h"
#include "ui/main/row_tags.h"
#include "ui/main/source_list.h"
#include "web/sharing.h"

namespace lumivesta {

namespace {

AppleListbox* list()
{
    return mainWindow()->AppleListbox1;
}

RowPointer makeRow(int tag, const QString& text, bool isFolder, const QImage& icon)
{
    auto row = std::make_shared<AppleListboxRow>(text, isFolder, false, icon);
    row->Tag = QString::number(tag);
    return row;
}

/// A section whose entries are the children of a container, in their order.
struct RecordSection {
    int tag;
    tags::Range entries;
    Element (*container)();
    QImage (*icon)();

    void add(int index) const
    {
        const QString name = container().child(index).attribute("name");
        list()->AppendRowToChild(makeRow(entries.tagOf(index), name, false, icon()), sectionRow(tag));
    }

    void rename(int index) const
    {
        if (const RowPointer row = entry(index))
            row->Text = container().child(index).attribute("name");
        list()->refresh();
    }

    void remove(int index) const
    {
        list()->RemoveChild(entry(index));
        for (int later = index; const RowPointer row = entry(later); ++later)
            row->Tag = QString::number(entries.tagOf(later));
    }

    RowPointer entry(int index) const
    {
        const RowPointer section = sectionRow(tag);
        return section && index >= 0 && index < std::ssize(section->Children()) ? section->Children()[index] : nullptr;
    }
};

constexpr RecordSection UnitSection{tags::Units, tags::Unit, unitRegistry, pictures::web_16x16};
constexpr RecordSection ZoneSection{tags::Settings, tags::Zone, myzones, pictures::favs_16x16};

void refillPlaylists()
{
    const RowPointer music = sectionRow(tags::Music);
    if (!music)
        return;
    while (!music->Children().empty())
        music->RemoveChildAtIndex(0);
    for (const Setting setting : mysettings().children<Setting>()) {
        if (setting.music().count() > 0)
            music->AppendChild(
                makeRow(tags::Playlist.tagOf(setting.index()), setting.name(), false, pictures::playlist_16x16()));
    }
    list()->refresh();
}

}  // namespace

void BuildAppleListBox()
{
    mainWindow()->CleanUpUI();
    list()->RemoveAllRows();

    const auto isOn = [](const char* key) { return prefs::number(key) > 0; };
    UseScenarios = isOn("usescenarios") ? 1 : -1;
    AlarmState = isOn("ipalarm") ? std::max(AlarmState, ArmState::Disarmed) : ArmState::Off;

    list()->Append(makeRow(tags::Units, t_DriveUnits(), true, pictures::ntwrk_16x16()));
    list()->Append(makeRow(tags::Settings, t_LightSettings(), true, pictures::home_16x16()));
    list()->Append(makeRow(tags::Schedules, t_Schedules(), false, pictures::hist_16x16()));
    if (UseScenarios > 0)
        list()->Append(makeRow(tags::Scenarios, t_LightScenarios(), false, pictures::mixing_16x16()));
    if (AlarmState != ArmState::Off)
        list()->Append(makeRow(tags::Alarm, t_IPAlarm(), false, pictures::lock_16x16()));
    if (isOn("showmusic"))
        list()->Append(makeRow(tags::Music, t_Music(), true, pictures::audio_16x16()));
    if (isOn("usemovies"))
        list()->Append(makeRow(tags::Movies, t_Movies(), false, pictures::video_16x16()));

    for (const RecordSection& section : {UnitSection, ZoneSection}) {
        for (int index = 0, count = section.container().count(); index < count; ++index)
            section.add(index);
    }
    RefreshTop();
    RefreshBot();
}

void GenerateMusicMenu()
{
    list()->SelectRow(nullptr);
    refillPlaylists();
}

void followLightsDocument(QObject* owner)
{
    const auto follow = [owner](auto signal, auto reaction) {
        QObject::connect(lightsNotices(), signal, owner, reaction);
    };
    follow(&LightsNotices::unitAdded, [](int index) { UnitSection.add(index); });
    follow(&LightsNotices::unitRenamed, [](int index) { UnitSection.rename(index); });
    follow(&LightsNotices::unitRemoved, [](int index) { UnitSection.remove(index); });
    follow(&LightsNotices::unitDiscovered, [] { list()->Expand(0); });
    follow(&LightsNotices::zoneAdded, [](int index) { ZoneSection.add(index); });
    follow(&LightsNotices::zoneRenamed, [](int index) { ZoneSection.rename(index); });
    follow(&LightsNotices::zoneRemoved, [](int index) { ZoneSection.remove(index); });
    follow(&LightsNotices::settingMoved, refillPlaylists);
    follow(&LightsNotices::settingRemoved, refillPlaylists);
    follow(&LightsNotices::aboutToBeReplaced, [] { mainWindow()->CleanUpUI(); });
    follow(&LightsNotices::replaced, BuildAppleListBox);
}

int tagOf(const RowPointer& row)
{
    return row ? toInteger(leadingNumber(row->Tag)) : tags::Nothing;
}

RowPointer sectionRow(int tag)
{
    const auto& sections = list()->Root->Children();
    const auto found = std::ranges::find(sections, tag, tagOf);
    return found == sections.end() ? nullptr : *found;
}

}  // namespace lumivesta
