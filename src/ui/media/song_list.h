#pragma once

#include "media/playlist.h"
#include "ui/controls/striped_list.h"

namespace lumivesta {

/// The songs of light settings. It stores what the user drops, moves and removes, and leaves playing to its panel.
/// It keeps the positions of settings, so its panel has to close before they move.
class SongList : public StripedList {
    Q_OBJECT

public:
    enum Column { LocationColumn, NameColumn, ArtistColumn, SettingColumn };

    explicit SongList(QWidget* parent);

    /// Adds the column that names each song's light setting.
    void showSettingColumn();

    /// The playlist of the setting at that position: it takes dropped files and tracks, and its rows can be reordered.
    void showPlaylist(int settingIndex);
    /// The songs of every setting, only to choose from.
    void showAllSongs();

    Song songAt(int row) const;

    /// Does nothing without a selection, and leaves none.
    void removeSelectedSong();

signals:
    /// The user has clicked a row or reached it by keyboard; -1 when the user has cleared the selection.
    /// Unlike selectedRowChanged(), it is not sent for the press that begins a drag, for a removal or for a drop.
    void songChosen(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    void addFiles(const QStringList& paths);
    void addTracks(const QByteArray& propertyList);

    std::optional<int> m_settingIndex;  // none: every setting
};

}  // namespace lumivesta
