#pragma once

#include "core/records.h"

#include <QTimer>

namespace lumivesta {

/// An entry of a light setting's playlist.
struct Song : Element {
    using Element::Element;

    QString location() const { return attribute("location"); }
    QString name() const { return attribute("name"); }
    QString artist() const { return attribute("artist"); }

    Setting setting() const { return Setting(parent().parent().node()); }
};

inline constexpr const char* UnknownArtist = "Unknown artist";

/// The pause between two songs.
class NextSongTimer : public QTimer {
public:
    NextSongTimer();
};

inline namespace LumivestaLightModule {
inline NextSongTimer* MyNextSongTimer = nullptr;

/// The position of the current song in the active setting's playlist, or -1.
inline int LumivestaLightSongIndex = 0;

/// False while one song gives way to the next, so that the footer's button does not flicker.
inline bool UpdatePlayPause = true;
}  // namespace LumivestaLightModule

/// Appends a song to the playlist of the setting at that position, and saves. A file whose path the document could not
/// keep as it is is refused in a message, and nothing is added.
void AddSongToLightSetting(const QString& file, int settingIndex);
void AddSongToLightSetting(const QString& file, int settingIndex, const QString& name, const QString& artist);

/// These save, start no song, and keep the place in the playlist that is playing.
void moveSong(Song song, int to);
void removeSong(Song song);

/// Makes a song of the active setting the current one and gives it to the player, ready to play.
/// False, with the player left alone, when its file is missing.
bool cueSong(Song song);

/// Play the neighbours of the current song, passing over missing files; the playlist wraps round at both ends.
void PlayNextSong();
void playPreviousSong();

}  // namespace lumivesta
