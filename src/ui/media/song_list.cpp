#include "ui/media/song_list.h"

#include "core/file_types.h"
#include "core/lights_document.h"
#include "core/ui_texts.h"
#include "media/track_scan.h"

#include <QMouseEvent>

namespace lumivesta {

SongList::SongList(QWidget* parent) : StripedList(parent)
{
    setColumns("0,*,*", {" ", t_Song(), t_Artist()});
    connect(this, &StripedList::filesDropped, this, &SongList::addFiles);
    connect(this, &StripedList::dataDropped, this, &SongList::addTracks);
    connect(this, &StripedList::rowMoved, this, [this](int from, int to) { moveSong(songAt(from), to); });
}

void SongList::showSettingColumn()
{
    setColumns("0,*,*,*", {" ", t_Song(), t_Artist(), t_LightSetting()});
}

void SongList::showPlaylist(int settingIndex)
{
    m_settingIndex = settingIndex;
    fill();
}

void SongList::showAllSongs()
{
    m_settingIndex.reset();
    fill();
}

void SongList::fill()
{
    const bool editable = m_settingIndex.has_value();
    setReorderable(editable);
    acceptFiles(editable ? FileTypes1::songTypes() : QStringList());
    acceptData(editable ? TrackDropType : "");

    selectRow(-1);
    clear();
    for (const Setting setting :
         editable ? std::vector{settingAt(*m_settingIndex)} : mysettings().children<Setting>()) {
        for (const Song song : setting.music().children<Song>())
            addRow({song.location(), song.name(), song.artist(), setting.name()});
    }
}

Song SongList::songAt(int row) const
{
    if (m_settingIndex)
        return settingAt(*m_settingIndex).music().child<Song>(row);
    for (const Setting setting : mysettings().children<Setting>()) {
        if (row < setting.music().count())
            return setting.music().child<Song>(row);
        row -= setting.music().count();
    }
    return {};
}

void SongList::removeSelectedSong()
{
    if (const Song song = songAt(selectedRow())) {
        removeSong(song);
        removeRow(selectedRow());
    }
}

void SongList::addFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        AddSongToLightSetting(path, *m_settingIndex);
    fill();
}

void SongList::addTracks(const QByteArray& propertyList)
{
    for (const Track& track : scanTracks(propertyList))
        AddSongToLightSetting(track.file, *m_settingIndex, track.name, track.artist);
    fill();
}

void SongList::mouseReleaseEvent(QMouseEvent* event)
{
    StripedList::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && pressStayedClick())
        emit songChosen(selectedRow());
}

void SongList::keyPressEvent(QKeyEvent* event)
{
    const int before = selectedRow();
    StripedList::keyPressEvent(event);
    if (selectedRow() != before)
        emit songChosen(selectedRow());
}

}  // namespace lumivesta
