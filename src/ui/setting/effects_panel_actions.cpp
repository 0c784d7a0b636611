#include "core/activity.h"
#include "core/light_state.h"
#include "core/lights_document.h"
#include "media/music_following.h"
#include "media/player.h"
#include "media/screen_following.h"
#include "settings/apply.h"
#include "settings/effect_timer.h"
#include "ui/controls/message_boxes.h"
#include "ui/controls/user_action.h"
#include "ui/main/navigation_state.h"
#include "ui/media/song_list.h"
#include "ui/setting/effects_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>

namespace lumivesta {

namespace {

// The controls' `mouseisdown` codes.
constexpr int Option = 1;
constexpr int ScreenOption = 2;

constexpr int KeepVolume = -1;

bool isShownSettingActive()
{
    return LumivestaLightSettingIndex == LastLumivestaLightSettingIndex;
}

void applyShownSetting()
{
    SetLumivestaLightSetting(LumivestaLightSettingIndex);
}

int chosenEffect(const QComboBox* popup)
{
    return popup->currentData().toInt();
}

}  // namespace

void LumivestaLightEffectControler::connectOptions()
{
    onUserChange(AutoPlayCheckBox, Option, [this](bool) { changeMusicMode(); });
    onUserChange(SyncLightsCheckBox, Option, [this](bool on) { changeMusicFollowing(on); });
    onUserChange(BoosterPopup, Option, [this](int) { changeMusicStyle(); });
    onUserChange(EffectCheckBox1, Option, [this](bool on) { changeTimedEffect(on); });
    onUserChange(IntervalPopup, Option, [this](int) { changeInterval(); });
    onUserChange(VolumeCheckBox, Option, [this](bool on) { changeVolume(on ? 50 : KeepVolume); });
    onUserChange(VolumeSlider, Option, [this](int percent) { changeVolume(percent); });
    onUserChange(EffectCheckBox11, ScreenOption, [this](bool on) { changeScreenFollowing(on); });
    onUserChange(ExcludeBlackCheckBox, ScreenOption, [](bool on) {
        setting().set("exblack", on ? 5 : 0);
        commit([on] { exclblack = on ? 12 : 0; });
    });
    onUserChange(LockIntensityCheckBox, ScreenOption, [](bool on) {
        setting().set("locint", on ? 1 : 0);
        commit([] { takeScreenOptions(setting()); });
    });

    connect(MusicListBox, &SongList::songChosen, lifetime(), [this](int row) { playSong(row); });
    connect(MusicListBox, &SongList::selectedRowChanged, lifetime(),
            [this](int row) { RemoveSongBtn->setEnabled(row >= 0); });
    connect(RemoveSongBtn, &QPushButton::clicked, MusicListBox, &SongList::removeSelectedSong);
}

void LumivestaLightEffectControler::commit(const std::function<void()>& adjust)
{
    SaveLumivestaLightXML();
    if (isShownSettingActive())
        adjust();
    else
        applyShownSetting();
}

void LumivestaLightEffectControler::changeMusicMode()
{
    const bool follows = SyncLightsCheckBox->isChecked();
    setting().music().set("mode", AutoPlayCheckBox->isChecked() ? (follows ? 2 : 1) : (follows ? 0 : -1));
    commit(applyShownSetting);
}

void LumivestaLightEffectControler::changeMusicFollowing(bool on)
{
    if (on) {
        EffectCheckBox1->setChecked(false);
        EffectCheckBox11->setChecked(false);
    }
    BoosterPopup->setEnabled(on);
    setting().set("effect", on ? chosenEffect(BoosterPopup) : 0);
    changeMusicMode();
}

void LumivestaLightEffectControler::changeMusicStyle()
{
    if (!SyncLightsCheckBox->isChecked())
        return;
    setting().set("effect", chosenEffect(BoosterPopup));
    // The music timer reads the style on every tick.
    commit([] {});
}

void LumivestaLightEffectControler::dropMusicFollowing()
{
    SyncLightsCheckBox->setChecked(false);
    BoosterPopup->setEnabled(false);
    BoosterPopup->setCurrentIndex(0);
    MyMusicTimer->stop();
}

void LumivestaLightEffectControler::changeTimedEffect(bool on)
{
    IntervalPopup->setEnabled(on);
    if (on) {
        EffectCheckBox11->setChecked(false);
        MyVideoTimer->stop();
        dropMusicFollowing();
        changeInterval();
    } else {
        setting().set("effect", 0);
        commit([] { MyEffectTimer->stop(); });
    }
}

void LumivestaLightEffectControler::changeInterval()
{
    if (!EffectCheckBox1->isChecked())
        return;
    const int period = chosenEffect(IntervalPopup);
    setting().set("effect", period);
    commit([period] { MyEffectTimer->start(period); });
}

void LumivestaLightEffectControler::changeScreenFollowing(bool on)
{
    setting().set("effect", on ? FollowScreenEffect : 0);
    fillScreenOptions();
    if (on) {
        EffectCheckBox1->setChecked(false);
        MyEffectTimer->stop();
        dropMusicFollowing();
        commit([] {
            takeScreenOptions(setting());
            startScreenFollowing();
        });
    } else {
        commit([] {
            MyVideoTimer->stop();
            EndCriticalActivity();
        });
    }
}

void LumivestaLightEffectControler::changeVolume(int percent)
{
    const bool setsVolume = percent != KeepVolume;
    VolumeSlider->setEnabled(setsVolume);
    if (setsVolume)
        VolumeSlider->setValue(percent);
    setting().music().set("volume", percent);
    commit([=] {
        if (setsVolume)
            SystemVolume->setVolume(percent / 100.0);
    });
}

void LumivestaLightEffectControler::playSong(int row)
{
    const Song song = MusicListBox->songAt(row);
    if (!song) {
        if (isShownSettingActive())
            LumivestaLightSongIndex = -1;
        return;
    }
    if (!isShownSettingActive())
        applyShownSetting();
    if (cueSong(song))
        MoviePlayer1->play();
    else
        showMessageFor(this, "Sorry, the music file does not exist.");
}

}  // namespace lumivesta
