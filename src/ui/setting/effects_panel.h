#pragma once

#include "core/records.h"
#include "ui/controls/panel.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;

namespace lumivesta {

class SongList;

/// The playlist, the effect and the volume of the setting at `LumivestaLightSettingIndex`. The three effects share
/// the setting's `effect`, so ticking one clears the others.
class LumivestaLightEffectControler : public Panel {
    Q_OBJECT

public:
    LumivestaLightEffectControler();

protected:
    /// Saves for the whole page.
    void closing() override;

private:
    static Setting setting();

    void makeControls();
    void fillMusic();
    void fillEffect();
    void fillScreenOptions();

    void connectOptions();
    void changeMusicMode();
    void changeMusicFollowing(bool on);
    void changeMusicStyle();
    void changeTimedEffect(bool on);
    void changeInterval();
    void changeScreenFollowing(bool on);
    void changeVolume(int percent);
    void playSong(int row);

    /// Saves, and lets the lamps follow: by `adjust` while the setting is the active one, and by applying it when a
    /// schedule or the web remote has put another in its place.
    static void commit(const std::function<void()>& adjust);
    void dropMusicFollowing();

    SongList* MusicListBox;
    QPushButton* RemoveSongBtn;
    QCheckBox* AutoPlayCheckBox;
    QCheckBox* SyncLightsCheckBox;
    QComboBox* BoosterPopup;     // how the lights follow the music; a row's data is the `effect`
    QCheckBox* EffectCheckBox1;  // random colours
    QComboBox* IntervalPopup;    // their period in milliseconds, which is also the `effect`
    QCheckBox* VolumeCheckBox;
    QSlider* VolumeSlider;
    QCheckBox* EffectCheckBox11;  // the lights follow the screen
    QCheckBox* ExcludeBlackCheckBox;
    QCheckBox* LockIntensityCheckBox;
};

}  // namespace lumivesta
