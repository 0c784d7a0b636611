#include "media/player.h"

#include "core/activity.h"
#include "core/light_state.h"
#include "core/lights_document.h"
#include "core/notices.h"
#include "media/music_following.h"
#include "media/playlist.h"

namespace lumivesta {

namespace {

bool lightsFollowMusic()
{
    return settingAt(LastLumivestaLightSettingIndex).effect() > MusicEffectBase &&
           (LastLumivestaLightMusicMode == 0 || LastLumivestaLightMusicMode == 2);
}

}  // namespace

MoviePlayer::MoviePlayer()
{
    connect(this, &MediaPlayer::started, this, &MoviePlayer::MoviePlayer1_Play);
    connect(this, &MediaPlayer::stopped, this, &MoviePlayer::MoviePlayer1_Stop);
    connect(this, &MediaPlayer::movieChanged, this, RefreshBot);
}

void MoviePlayer::MoviePlayer1_Play()
{
    // Whoever starts a song in the pause between two has chosen what comes next.
    MyNextSongTimer->stop();
    if (lightsFollowMusic()) {
        StartCriticalActivity("Synchronizing LED lights to musik with 1/100 second precission");
        InitSoundEqualizerBands(*this);
        MyMusicTimer->start();
    } else {
        setMetering(false);
        MyMusicTimer->stop();
    }
    RefreshBot();
}

void MoviePlayer::MoviePlayer1_Stop(bool atEnd)
{
    MyMusicTimer->stop();
    if (atEnd)
        MyNextSongTimer->start();
    else if (UpdatePlayPause)
        RefreshBot();
    EndCriticalActivity();
}

}  // namespace lumivesta
