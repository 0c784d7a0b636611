#pragma once

#include "media/music_styles.h"

#include <QTimer>

namespace lumivesta {

class MediaPlayer;

/// An `effect` above this names a style of following the music.
inline constexpr int MusicEffectBase = 100000;

/// Sends the bands of the playing song to the LED units of the active setting, 100 times a second.
class MusicTimer : public QTimer {
public:
    MusicTimer();

private:
    void followMusic();

    BandFollower m_follower;
};

inline namespace LumivestaLightModule {
/// The player starts and stops it; it is active exactly while the lights follow the music.
inline MusicTimer* MyMusicTimer = nullptr;
}  // namespace LumivestaLightModule

/// Has the player meter the bands that the music timer reads.
void InitSoundEqualizerBands(MediaPlayer& player);

}  // namespace lumivesta
