#include "media/playlist.h"

#include "core/file_names.h"
#include "core/light_state.h"
#include "core/lights_document.h"
#include "core/notices.h"
#include "core/positions.h"
#include "media/player.h"

#include <QFileInfo>
#include <QScopedValueRollback>

namespace lumivesta {

namespace {

Element activePlaylist()
{
    return settingAt(LastLumivestaLightSettingIndex).music();
}

/// Goes on in steps of 1 or -1 past songs whose files are missing: with the player empty, the playlist would end there
/// and no button would be left to skip them.
void playSongFrom(int index, int step)
{
    const std::vector<Song> songs = activePlaylist().children<Song>();
    const auto count = std::ssize(songs);
    if (count == 0)
        return;
    const QScopedValueRollback switching(UpdatePlayPause, false);
    MoviePlayer1->clear();
    for (int tried = 0; tried < count; ++tried) {
        if (cueSong(songs[(count + index + step * tried) % count]))
            return MoviePlayer1->play();
    }
}

}  // namespace

NextSongTimer::NextSongTimer()
{
    setSingleShot(true);
    setInterval(300);
    connect(this, &QTimer::timeout, this, PlayNextSong);
}

void AddSongToLightSetting(const QString& file, int settingIndex)
{
    AddSongToLightSetting(file, settingIndex, QFileInfo(file).fileName(), UnknownArtist);
}

void AddSongToLightSetting(const QString& file, int settingIndex, const QString& name, const QString& artist)
{
    const QString location = QFileInfo(file).absoluteFilePath();
    if (!canKeepPath(location, PathHeld::AsText))
        return refusePath(location);
    const Element song = settingAt(settingIndex).music().append("song");
    song.set("location", location);
    song.set("name", name);
    song.set("artist", artist);
    SaveLumivestaLightXML();
}

void moveSong(Song song, int to)
{
    if (!song)
        return;
    const int from = song.index();
    if (song.parent() == activePlaylist())
        LumivestaLightSongIndex = indexAfterMove(LumivestaLightSongIndex, from, to);
    ReIndexNode(song, to > from ? to + 1 : to);
}

void removeSong(Song song)
{
    // If it is the current song, the one that followed it still comes next.
    if (song && song.parent() == activePlaylist() && song.index() <= LumivestaLightSongIndex)
        --LumivestaLightSongIndex;
    song.remove();
    SaveLumivestaLightXML();
}

bool cueSong(Song song)
{
    LumivestaLightSongIndex = song.index();
    ActiveSongName = song.name();
    RefreshBot();
    if (!QFileInfo(song.location()).isFile())
        return false;
    MoviePlayer1->load(song.location());
    return true;
}

void PlayNextSong()
{
    playSongFrom(LumivestaLightSongIndex + 1 < activePlaylist().count() ? LumivestaLightSongIndex + 1 : 0, 1);
}

void playPreviousSong()
{
    const int count = activePlaylist().count();
    playSongFrom((LumivestaLightSongIndex > 0 ? std::min(LumivestaLightSongIndex, count) : count) - 1, -1);
}

}  // namespace lumivesta
