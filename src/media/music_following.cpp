#include "media/music_following.h"

#include "core/light_state.h"
#include "core/lights_document.h"
#include "media/player.h"
#include "units/level_senders.h"

namespace lumivesta {

namespace {

void sendMusicColour(Unit unit, const MusicColour& colour, const MusicStyle& style)
{
    const auto [r, g, b] = colour.levels;
    const auto [fadeR, fadeG, fadeB] = style.fades;
    if (style.family != MusicStyle::Family::Automatic)
        return SetLumivestaLightsWRGB(unit, r, g, b, fadeR, fadeG, fadeB, style.gain);
    // The sender dims the levels; undimmed thresholds would put the lamps out instead of dimming them.
    const auto threshold = [&](int band) { return toInteger(colour.thresholds[band] * outputDimmer()); };
    SetLumivestaLightsWRGB(unit, r, g, b, fadeR, fadeG, fadeB, style.gain, threshold(0), threshold(1), threshold(2));
}

}  // namespace

MusicTimer::MusicTimer()
{
    setTimerType(Qt::PreciseTimer);
    setInterval(10);
    connect(this, &QTimer::timeout, this, &MusicTimer::followMusic);
}

void MusicTimer::followMusic()
{
    const Setting setting = settingAt(LastLumivestaLightSettingIndex);
    if (!MoviePlayer1->isPlaying() || setting.effect() <= MusicEffectBase)
        return;
    const MusicStyle& style = musicStyle(toInteger(setting.effect()));
    const MusicColour colour = m_follower.follow(MoviePlayer1->levels(), style);
    for (const Unit unit : setting.units()) {
        if (!unit.isHueBridge())
            sendMusicColour(unit, colour, style);
    }
}

void InitSoundEqualizerBands(MediaPlayer& player)
{
    player.setMetering(true);
}

}  // namespace lumivesta
