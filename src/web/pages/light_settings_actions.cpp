#include "web/pages/light_settings_actions.h"

#include "core/light_state.h"
#include "core/lights_document.h"
#include "core/notices.h"
#include "media/music_following.h"
#include "media/player.h"
#include "media/playlist.h"
#include "settings/apply.h"

namespace lumivesta {

namespace {

bool asksFor(const HttpRequest& request, const char* action)
{
    return leadingNumber(request.getRequestParameter(action)) == 1;
}

/// A parameter from 0 to 100, as a fraction.
std::optional<double> percentage(const HttpRequest& request, const char* name)
{
    const QString text = request.getRequestParameter(name);
    const double value = leadingNumber(text);
    return !text.isEmpty() && value >= 0 && value <= 100 ? std::optional(value / 100) : std::nullopt;
}

void skipWith(void (*playNeighbour)())
{
    if (MoviePlayer1->hasMovie())
        playNeighbour();
}

void applyMood(const HttpRequest& request)
{
    const bool following = MyMusicTimer->isActive();
    Masterdimmer = percentage(request, "dim").value_or(following ? Masterdimmer : 1);

    const Setting setting = findSetting(request.getRequestParameter("mood"));
    if (!setting)
        return;
    // Lights that follow the music take up the new dimmer by themselves, and their song is not interrupted.
    if (const int song = request.position("songindex"); setting.find("music").child(song))
        SetLumivestaLightSetting(setting.id(), song);
    else if (!following || setting.index() != LastLumivestaLightSettingIndex)
        SetLumivestaLightSetting(setting.id());
    RefreshBot();
}

}  // namespace

void carryOutAction(const HttpRequest& request)
{
    if (asksFor(request, "next"))
        skipWith(PlayNextSong);
    else if (asksFor(request, "prev"))
        skipWith(playPreviousSong);
    else if (asksFor(request, "play"))
        MoviePlayer1->play();
    else if (asksFor(request, "stop"))
        MoviePlayer1->stop();
    else if (const auto volume = percentage(request, "volume"))
        SystemVolume->setVolume(*volume, *volume == 0 ? OutputVolume::Mute::On : OutputVolume::Mute::Off);
    else if (!request.getRequestParameter("mood").isEmpty())
        applyMood(request);
}

bool countsAsPlaying(const HttpRequest& request)
{
    return MoviePlayer1->isPlaying() || asksFor(request, "next") || asksFor(request, "prev");
}

}  // namespace lumivesta
