#pragma once

#include "platform/media_player.h"
#include "platform/output_volume.h"

namespace lumivesta {

/// The program's one player. It keeps the footer current, switches music following and chains the songs of the
/// active setting.
class MoviePlayer : public MediaPlayer {
public:
    MoviePlayer();

private:
    void MoviePlayer1_Play();
    void MoviePlayer1_Stop(bool atEnd);
};

inline namespace LumivestaLightModule {
inline MoviePlayer* MoviePlayer1 = nullptr;
inline OutputVolume* SystemVolume = nullptr;

/// The active setting's music `mode`: -1 none, 0 the lights follow the music, 1 it plays by itself, 2 both.
inline int LastLumivestaLightMusicMode = 0;
}  // namespace LumivestaLightModule

}  // namespace lumivesta
