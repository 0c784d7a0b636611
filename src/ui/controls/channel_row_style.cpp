#include "ui/controls/channel_row_style.h"

#include "core/texts.h"
#include "core/ui_texts.h"
#include "units/unit_models.h"

namespace lumivesta {

namespace {

QString shortPercent(int level)
{
    return shortestText(level * 100.0 / FullLevel) + '%';
}

QString fixedPercent(int level)
{
    return formatNumber(1.0 * level / FullLevel, u"###.0%");
}

int familyChannels(Unit unit)
{
    return familyOf(unit.type()).listedChannels;
}

}  // namespace

ChannelRowStyle defaultRowStyle(Unit unit)
{
    const int channels = channelCountOf(unit, familyChannels(unit));
    return {
        .onOffHeading = {"MyStaticText41", {31, 75, 56, 20}},
        .levelHeading = {"MyStaticText31", {91, 75, 426, 20}},
        .allBoxes = {"UnitAllChannelCheckBoxes", {37, 94, 140, 20}, 4},
        .allLevels = {"UnitAllChannelSlider", {214, 96, 225, 23}, 2},
        .separator = {"Separator2", {48, 129, 410, 2}},
        .box = {"UnitChannelCheckBox1", {37, 150, 140, 20}, 3},
        .level = {"UnitChannelSlider1", {214, 152, 225, 23}, 1},
        .levelTitle = t_Defaultintensity(),
        .levelTitleSize = 11,
        .levelText = shortPercent,
        .shownRows = channels,
        .countedRows = channels,
        .averagedRows = channels,
        .headNeedsChannelOn = false,
    };
}

ChannelRowStyle presetRowStyle(Unit unit)
{
    const int channels = channelCountOf(unit, familyChannels(unit));
    return {
        .onOffHeading = {"MyStaticText42", {7, 5, 120, 20}},
        .levelHeading = {"MyStaticText312", {192, 8, 197, 20}},
        .fadeHeading = {"MyStaticText21", {438, 8, 100, 20}},
        .allBoxes = {"BtnAllChannelCheckBoxes", {13, 24, 140, 20}, 6},
        .allLevels = {"BtnAllChannelSlider", {165, 21, 250, 23}, 2},
        .allFades = {"BtnAllDimmerSlider", {438, 22, 100, 23}, 4},
        .separator = {"Separator1", {13, 57, 525, 6}},
        .box = {"BtnChannelCheckBox", {13, 80, 140, 20}, 5},
        .level = {"BtnChannelSlider", {165, 77, 250, 23}, 1},
        .levelLabel = {"BtnLabel1", {383, 64, 40, 16}},
        .fade = {"BtnSpeedSlider", {438, 77, 100, 23}, 3},
        .fadeLabel = {"BtnLabel2", {507, 64, 40, 16}},
        .levelTitle = t_intensity(),
        .levelText = fixedPercent,
        .fadeTitle = t_dimmer(),
        .mostFade = 40,
        .fadesPerSecond = 5,
        .liveFades = false,
        .shownRows = channels,
        .countedRows = channels,
        .averagedRows = channels,
        .governedRows = std::max(channels, familyChannels(unit)),
        .levelsReachOffRows = true,
    };
}

ChannelRowStyle settingRowStyle(Unit copy)
{
    // In a setting, a strip driver has twelve rows until it has reported its count.
    const int assumed = sameText(familyOf(copy.type()).code, "LSD") ? ChannelCount : familyChannels(copy);
    return {
        .onOffHeading = {"MyStaticText4", {45, 37, 120, 20}},
        .levelHeading = {"MyStaticText3", {229, 41, 197, 20}},
        .fadeHeading = {"MyStaticText2", {470, 41, 100, 20}},
        .allBoxes = {"AllChannelCheckBoxes", {45, 52, 140, 20}, 6},
        .allLevels = {"AllChannelSlider", {201, 54, 250, 23}, 2},
        .allFades = {"AllDimmerSlider", {470, 55, 100, 23}, 4},
        .separator = {"Separator2", {45, 90, 525, 6}},
        .box = {"MyChannelCheckBox1", {45, 113, 140, 20}, 5},
        .level = {"MyChannelSlider1", {201, 114, 250, 23}, 1},
        .levelLabel = {"Label1", {415, 102, 40, 16}},
        .fade = {"MyDimmerSlider1", {470, 114, 100, 23}, 3},
        .fadeLabel = {"Label2", {539, 102, 40, 16}},
        .levelTitle = t_intensity(),
        .levelText = shortPercent,
        .fadeTitle = t_Transition(),
        .mostFade = 80,
        .fadesPerSecond = 8,
        .shownRows = channelCountOf(copy, assumed),
        .averagedRows = assumed,
        .offRowsShowFade = true,
    };
}

}  // namespace lumivesta
