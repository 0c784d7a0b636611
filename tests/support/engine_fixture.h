#pragma once

#include "core/light_state.h"
#include "core/lights_document.h"
#include "core/prefs.h"
#include "core/service.h"
#include "hue/hue_client.h"
#include "media/music_following.h"
#include "media/player.h"
#include "media/playlist.h"
#include "media/screen_following.h"
#include "scenario/scenario_player.h"
#include "settings/effect_timer.h"
#include "support/basics.h"
#include "support/simulated_units.h"
#include "units/unit_socket.h"

namespace lumivesta {

/// An empty lights document and all that applying a setting needs, without a window.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { openLightsDocument(); }

    MessageLog messages;

private:
    Service<Document> m_lights{LumivestaLightXML};
    Service<UDPSock1> m_unitSocket{MyUDPSock1};
    Service<HueClient> m_hueClient{MyHueClient};
    Service<OutputVolume> m_volume{SystemVolume};
    Service<NextSongTimer> m_nextSongTimer{MyNextSongTimer};
    Service<MusicTimer> m_musicTimer{MyMusicTimer};
    Service<MoviePlayer> m_player{MoviePlayer1};
    Service<VideoTimer> m_videoTimer{MyVideoTimer};
    Service<EffectTimer> m_effectTimer{MyEffectTimer};
    Service<ScenarioTimers> m_scenarioTimers{MyScenarioTimers};
};

}  // namespace lumivesta
