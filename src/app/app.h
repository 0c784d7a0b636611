#pragma once

#include "alarm/alarm_document.h"
#include "alarm/alarm_email.h"
#include "alarm/alarm_voice.h"
#include "alarm/camera_monitor.h"
#include "core/lights_document.h"
#include "core/service.h"
#include "hue/hue_client.h"
#include "media/movie_importer.h"
#include "media/movies_document.h"
#include "media/music_following.h"
#include "media/player.h"
#include "media/playlist.h"
#include "media/screen_following.h"
#include "platform/process_activity.h"
#include "scenario/scenario_player.h"
#include "schedule/heartbeat.h"
#include "settings/effect_timer.h"
#include "ui/main/main_window.h"
#include "units/delay_timer.h"
#include "units/unit_socket.h"
#include "web/web_server.h"

namespace lumivesta {

/// Owns everything that lives for the whole run, and starts it in order.
class App {
public:
    /// @throws UnreadableDocument before anything has been shown or sent.
    App();
    ~App();
    Q_DISABLE_COPY_MOVE(App)

private:
    /// Comes first among the members, because the others read preferences as they are made.
    struct Preparation {
        Preparation();
        QObject connections;
    };

    void StartLumivestaLights();
    void closeWindows();

    Preparation m_preparation;
    ProcessActivity BkgndActivity{ProcessActivity::Kind::Background,
                                  "Starting Lumivesta Network and Shedueling Services"};

    Service<Document> m_lights{LumivestaLightXML};
    Service<Document> m_movies{LumivestaMoviesXML};
    Service<Document> m_alarm{AlarmXML};

    Service<UDPSock1> m_unitSocket{MyUDPSock1};
    Service<HueClient> m_hueClient{MyHueClient};
    Service<delayTimer> m_delayTimer{MyDelayTimer};

    Service<OutputVolume> m_volume{SystemVolume};
    Service<NextSongTimer> m_nextSongTimer{MyNextSongTimer};
    Service<MusicTimer> m_musicTimer{MyMusicTimer};
    Service<MoviePlayer> m_player{MoviePlayer1};
    Service<MovieImporter> m_movieImporter{MyMovieImporter};
    Service<VideoTimer> m_videoTimer{MyVideoTimer};
    Service<EffectTimer> m_effectTimer{MyEffectTimer};
    Service<ScenarioTimers> m_scenarioTimers{MyScenarioTimers};
    Service<ScheduleTimer> m_heartbeat{MyScheduleTimer};

    Service<Speech> m_voice{AlarmVoice};
    Service<AlarmEmailThread> m_alarmMails{MyAlarmEmailThread};
    Service<CaMonitorThread> m_cameraMonitor{MyCaMonitorThread};
    Service<HTTPServerSock1> m_webServer{LumivestaRemoteServer};

    MainWindow m_window;
    QObject m_wiring;  // last, so that no signal reaches what has already gone
};

}  // namespace lumivesta
