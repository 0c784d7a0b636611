#include "settings/apply.h"

#include "core/activity.h"
#include "core/light_state.h"
#include "core/lights_document.h"
#include "core/notices.h"
#include "core/texts.h"
#include "media/music_following.h"
#include "media/player.h"
#include "media/playlist.h"
#include "media/screen_following.h"
#include "platform/clock.h"
#include "settings/effect_timer.h"
#include "units/level_senders.h"

namespace lumivesta {

namespace {

using namespace std::chrono_literals;

bool hasEffectOrAutoplay(Setting setting)
{
    return setting.effect() > 0 || setting.music().number("mode") > 0;
}

void stopTimers()
{
    MyEffectTimer->stop();
    MyMusicTimer->stop();
    MyNextSongTimer->stop();
    MyVideoTimer->stop();
}

/// Starts the setting's effect, volume and song: the chosen one, or else the first.
void activate(Setting setting, Song chosen = {})
{
    stopTimers();
    LastLumivestaLightSettingIndex = setting.index();
    ActiveSettingName = setting.name();
    ActiveSongName.clear();
    RefreshBot();

    const Element music = setting.music();
    if (const double volume = music.number("volume"); volume >= 0 && volume <= 100)
        SystemVolume->setVolume(volume / 100);
    LastLumivestaLightMusicMode = music.integer("mode");
    LumivestaLightSongIndex = -1;
    if (const Song song = chosen ? chosen : music.child<Song>(0); !song)
        MoviePlayer1->clear();
    else if (cueSong(song) && (chosen || LastLumivestaLightMusicMode > 0))
        MoviePlayer1->play();

    // After the song, because stopping the old one ends the critical activity.
    if (isEffectPeriod(setting.effect()))
        MyEffectTimer->start(toInteger(setting.effect()));
    else if (setting.effect() == FollowScreenEffect)
        startScreenFollowing();
}

void sendUnits(Setting setting)
{
    SetLumivestaLights(setting.units());
}

/// A request for a song that meets an empty playlist passes a view of nothing.
void applyByHand(Setting setting, std::optional<Song> chosen = std::nullopt)
{
    EndCriticalActivity();
    MoviePlayer1->clear();

    const bool hasSongs = setting.music().count() > 0;
    SettingDelay = Clock::monotonic() + (chosen ? 2h : hasEffectOrAutoplay(setting) ? 3h : hasSongs ? 2h : 0h);

    const bool followsScreen = setting.effect() == FollowScreenEffect;
    if (followsScreen)
        takeScreenOptions(setting);
    activate(setting, chosen.value_or(Song()));
    if (chosen || !followsScreen)
        sendUnits(setting);
}

}  // namespace

void SetLumivestaLightSetting(int index)
{
    if (const Setting setting = settingAt(index))
        applyByHand(setting);
    else
        reportFailure("SetLumivestaLightSetting(integer)");
}

void SetLumivestaLightSetting(const QString& id)
{
    if (const Setting setting = findSetting(id))
        applyByHand(setting);
}

void SetLumivestaLightSetting(int index, int song)
{
    const Setting setting = settingAt(index);
    const Song chosen = setting.music().child<Song>(song);
    if (setting && (chosen || setting.music().count() == 0))
        applyByHand(setting, chosen);
    else
        reportFailure("SetLumivestaLightSetting(integer,integer)");
}

void SetLumivestaLightSetting(const QString& id, int song)
{
    if (const Setting setting = findSetting(id))
        SetLumivestaLightSetting(setting.index(), song);
}

void SetScheduledLumivestaLightSetting(const QString& id)
{
    // Of several settings with one id, a schedule means the last.
    Setting setting;
    for (const Setting candidate : mysettings().children<Setting>()) {
        if (sameText(candidate.id(), id))
            setting = candidate;
    }
    if (!setting)
        return;

    if (hasEffectOrAutoplay(setting) || !SettingDelay || Clock::monotonic() >= *SettingDelay) {
        EndCriticalActivity();
        activate(setting);
    }
    sendUnits(setting);
}

void clearActiveSetting()
{
    stopTimers();
    MoviePlayer1->clear();
    EndCriticalActivity();
    LastLumivestaLightSettingIndex = LumivestaLightSongIndex = -1;
    ActiveSettingName.clear();
    ActiveSongName.clear();
    SettingDelay.reset();
    RefreshBot();
}

}  // namespace lumivesta
