#include "media/player.h"

#include "core/activity.h"
#include "core/notices.h"
#include "media/playlist.h"

namespace lumivesta {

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
    RefreshBot();
}

void MoviePlayer::MoviePlayer1_Stop(bool atEnd)
{
    if (atEnd)
        MyNextSongTimer->start();
    else if (UpdatePlayPause)
        RefreshBot();
    EndCriticalActivity();
}

}  // namespace lumivesta
