#include "ui/setting/effects_panel.h"

#include "core/lights_document.h"
#include "core/ui_texts.h"
#include "media/music_following.h"
#include "media/player.h"
#include "media/screen_following.h"
#include "settings/effect_timer.h"
#include "ui/controls/bevel_button.h"
#include "ui/controls/channel_controls.h"
#include "ui/controls/theme.h"
#include "ui/main/navigation_state.h"
#include "ui/media/song_list.h"

#include <QGroupBox>

namespace lumivesta {

namespace {

void selectEffect(QComboBox* popup, int effect)
{
    if (const int row = popup->findData(effect); row >= 0)
        popup->setCurrentIndex(row);
}

void addMusicStyles(QComboBox* popup)
{
    for (const auto& [family, tens] :
         {std::pair{"Automatic", 20}, {"Manual levels, beat sync", 10}, {"Manual levels, direct sync", 0}}) {
        for (const auto& [strength, digit] : {std::pair{" (soft)", 1}, {" (medium)", 2}, {" (vivid)", 3}})
            popup->addItem(QString(family) + strength, MusicEffectBase + tens + digit);
    }
    popup->setCurrentIndex(2);
}

void addIntervals(QComboBox* popup)
{
    for (const int perSecond : {100, 50, 25, 10, 5, 2})
        popup->addItem(t_Every() + " 1/" + QString::number(perSecond) + ' ' + t_ofa() + t_second(), 1000 / perSecond);
    for (const int seconds : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60})
        popup->addItem(t_Every() + ' ' + QString::number(seconds) + ' ' + t_second(), 1000 * seconds);
    selectEffect(popup, 2000);
}

}  // namespace

LumivestaLightEffectControler::LumivestaLightEffectControler() : Panel({573, 510})
{
    setFocusPolicy(Qt::ClickFocus);
    makeControls();
    fillMusic();
    fillEffect();
    connectOptions();
}

void LumivestaLightEffectControler::closing()
{
    SaveLumivestaLightXML();
}

Setting LumivestaLightEffectControler::setting()
{
    return settingAt(LumivestaLightSettingIndex);
}

void LumivestaLightEffectControler::makeControls()
{
    auto* group = makeControl<QGroupBox>(this, "GroupBox1", t_MusicEffects(), plainCaption(t_MusicEffects()));
    const auto makeBox = [group](const char* name, const QString& caption) {
        return makeControl<QCheckBox>(group, name, caption, plainCaption(caption));
    };
    MusicListBox = makeControl<SongList>(group, "MusicListBox", t_Music());
    AutoPlayCheckBox = makeBox("AutoPlayCheckBox", t_AutoplayMusic());
    SyncLightsCheckBox = makeBox("SyncLightsCheckBox", t_SyncLightstoMusic());
    BoosterPopup = makeControl<QComboBox>(group, "BoosterPopup", t_SyncLightstoMusic());
    RemoveSongBtn = makeControl<BevelButton>(group, "RemoveSongBtn", t_RemoveSong(), plainCaption(t_RemoveSong()));
    IntervalPopup = makeControl<QComboBox>(group, "IntervalPopup", t_Changecolint());
    EffectCheckBox1 = makeBox("EffectCheckBox1", t_Changecolint());
    VolumeSlider = makeControl<MyChannelSlider>(group, "VolumeSlider", t_AdjustVolumeto());
    VolumeCheckBox = makeBox("VolumeCheckBox", t_AdjustVolumeto());
    EffectCheckBox11 = makeBox("EffectCheckBox11", t_Syncscreen());
    ExcludeBlackCheckBox = makeBox("ExcludeBlackCheckBox", t_ExcludeBlack());
    LockIntensityCheckBox = makeBox("LockIntensityCheckBox", t_LockIntensity());

    constexpr Anchors Stretches = Anchor::Left | Anchor::Top | Anchor::Right;
    place(group, {20, 14, 533, 483}, Stretches);
    place(AutoPlayCheckBox, {30, 40, 190, 20});
    place(SyncLightsCheckBox, {30, 72, 251, 20});
    place(BoosterPopup, {293, 71, 250, 20}, Stretches);
    place(EffectCheckBox1, {30, 104, 213, 20});
    place(IntervalPopup, {293, 103, 250, 20}, Stretches);
    place(VolumeCheckBox, {30, 136, 251, 20});
    place(VolumeSlider, {293, 135, 250, 23}, Stretches);
    place(EffectCheckBox11, {30, 168, 503, 20});
    place(LockIntensityCheckBox, {55, 192, 139, 20});
    place(ExcludeBlackCheckBox, {206, 192, 222, 20});
    place(MusicListBox, {30, 224, 513, 239}, Stretches);
    place(RemoveSongBtn, {433, 468, 110, 22}, Anchor::Top | Anchor::Right);

    AutoPlayCheckBox->setToolTip(t_AutoplayHelpTag());
    ExcludeBlackCheckBox->setToolTip("Excludes dark areas of the screen. Suitable when synchronizing lights to music "
                                     "visualizers and screen savers or when video is letter boxed.");
    LockIntensityCheckBox->setToolTip(
        "Intensity can be manually controlled by dimming the light setting in the main view.");
    ExcludeBlackCheckBox->hide();
    RemoveSongBtn->setEnabled(false);
    VolumeSlider->setMaximum(100);
    VolumeSlider->setTracking(false);
    addMusicStyles(BoosterPopup);
    addIntervals(IntervalPopup);
}

void LumivestaLightEffectControler::fillMusic()
{
    const Element music = setting().music();
    const double volume = music.number("volume");
    const bool setsVolume = volume >= 0 && volume <= 100;
    VolumeCheckBox->setChecked(setsVolume);
    VolumeSlider->setEnabled(setsVolume);
    VolumeSlider->setValue(setsVolume ? toInteger(volume) : 0);
    // What the slider shows is what is heard, also on the page of a setting that is active already.
    if (VolumeSlider->value() > 0)
        SystemVolume->setVolume(VolumeSlider->value() / 100.0);

    const double mode = music.number("mode");
    AutoPlayCheckBox->setChecked(mode == 1 || mode == 2);
    SyncLightsCheckBox->setChecked((mode == 0 || mode == 2) && setting().effect() >= MusicEffectBase);
    BoosterPopup->setEnabled(SyncLightsCheckBox->isChecked());
    MusicListBox->showPlaylist(LumivestaLightSettingIndex);
}

void LumivestaLightEffectControler::fillEffect()
{
    const int effect = toInteger(setting().effect());
    EffectCheckBox1->setChecked(isEffectPeriod(effect));
    EffectCheckBox11->setChecked(effect == FollowScreenEffect);
    selectEffect(BoosterPopup, effect);
    selectEffect(IntervalPopup, effect);
    if (!EffectCheckBox1->isChecked() && !EffectCheckBox11->isChecked()) {
        IntervalPopup->setEnabled(false);
        IntervalPopup->setCurrentIndex(0);
    }
    fillScreenOptions();
}

void LumivestaLightEffectControler::fillScreenOptions()
{
    const bool followsScreen = EffectCheckBox11->isChecked();
    for (const auto& [box, option] : {std::pair{ExcludeBlackCheckBox, "exblack"}, {LockIntensityCheckBox, "locint"}}) {
        box->setEnabled(followsScreen);
        if (followsScreen)
            box->setChecked(setting().number(option) > 0);
    }
}

}  // namespace lumivesta
