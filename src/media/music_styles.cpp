#include "media/music_styles.h"

#include "core/records.h"

#include <algorithm>
#include <cmath>

namespace lumivesta {

namespace {

using enum MusicStyle::Family;

// Soft, medium and vivid. The bass moves slowest, so red gets the longest fade.
constexpr MusicStyle Styles[3][3] = {
    {
        {.family = Direct, .contrast = 1, .fades = {4, 3, 3}, .gain = 1},
        {.family = Direct, .contrast = 2, .fades = {2, 1, 1}, .gain = 2},
        {.family = Direct, .contrast = 3, .fades = {0, 0, 0}, .gain = 4},
    },
    {
        {.family = Beat, .contrast = 1, .fades = {2, 2, 2}, .gain = 1, .afterglow = 0.98},
        {.family = Beat, .contrast = 1, .fades = {1, 1, 1}, .gain = 2, .afterglow = 0.94},
        {.family = Beat, .contrast = 1, .fades = {0, 0, 0}, .gain = 3, .afterglow = 0.8},
    },
    {
        {.family = Automatic, .contrast = 1, .fades = {4, 3, 3}, .gain = 2, .threshold = 0.55},
        {.family = Automatic, .contrast = 1, .fades = {2, 1, 1}, .gain = 4, .threshold = 0.8},
        {.family = Automatic, .contrast = 1, .fades = {0, 0, 0}, .gain = 8, .threshold = 0.92},
    },
};

constexpr double DarkDecibels = -40;
constexpr double RecentWeight = 0.02;  // of one tick: the recent level remembers about half a second
constexpr double BeatJump = 30;        // above the recent level; about 5 dB

/// 0..1, on a scale that is even to the ear.
double loudness(double amplitude)
{
    return amplitude > 0 ? std::clamp(1 - 20 * std::log10(amplitude) / DarkDecibels, 0.0, 1.0) : 0;
}

}  // namespace

const MusicStyle& musicStyle(int effect)
{
    return Styles[std::clamp(effect / 10 % 10, 0, 2)][std::clamp(effect % 10 - 1, 0, 2)];
}

std::optional<UnitFrame> musicStyleFrame(const ChannelStates& channels, const MusicColour& colour,
                                         const MusicStyle& style, double dimmer)
{
    if (style.family != Automatic)
        return musicFrame(channels, colour.levels, style.fades, style.gain, dimmer);
    // The levels are dimmed; undimmed thresholds would put the lamps out instead of dimming them.
    PerBand thresholds{};
    std::ranges::transform(colour.thresholds, thresholds.begin(),
                           [=](int threshold) { return toInteger(threshold * dimmer); });
    return thresholdMusicFrame(channels, colour.levels, style.fades, style.gain, thresholds, dimmer);
}

MusicColour BandFollower::follow(const BandLevels& heard, const MusicStyle& style)
{
    MusicColour colour{};
    for (std::size_t band = 0; band < heard.size(); ++band) {
        const double level = FullLevel * std::pow(loudness(heard[band]), style.contrast);
        const bool isBeat = level > m_recent[band] + BeatJump;
        m_flash[band] = std::max(isBeat ? level : 0, m_flash[band] * style.afterglow);
        colour.levels[band] = toInteger(style.family == Beat ? m_flash[band] : level);
        colour.thresholds[band] = toInteger(m_recent[band] * style.threshold);
        m_recent[band] += (level - m_recent[band]) * RecentWeight;
    }
    return colour;
}

}  // namespace lumivesta
