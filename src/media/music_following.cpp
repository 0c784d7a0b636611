#include "media/music_following.h"

#include "core/light_state.h"
#include "core/lights_document.h"
#include "media/player.h"
#include "units/unit_socket.h"

namespace lumivesta {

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
    const std::vector<Unit> units = setting.units();
    FrameBatch batch(units.size());
    for (const Unit unit : units) {
        if (unit.isHueBridge())
            continue;
        if (const auto channels = readChannels(unit)) {
            if (const auto frame = musicStyleFrame(*channels, colour, style, outputDimmer()))
                batch.add(*frame, unit);
        }
    }
    MyUDPSock1->send(batch);
}

void InitSoundEqualizerBands(MediaPlayer& player)
{
    player.setMetering(true);
}

}  // namespace lumivesta
