#include "units/level_frames.h"

#include <algorithm>
#include <cmath>

namespace lumivesta {

namespace {

template <typename LevelRule, typename FadeRule>
std::optional<UnitFrame> levelsFrame(const ChannelStates& channels, LevelRule level, FadeRule fade)
{
    if (std::ranges::none_of(channels, &ChannelState::on))
        return std::nullopt;
    UnitFrame frame{Operation::SetLevels};
    for (int n = 0; n < ChannelCount; ++n) {
        const ChannelState& channel = channels[n];
        frame.levels[n] = channel.on ? levelByte(level(channel)) : LevelUnchanged;
        frame.fades[n] = fadeByte(fade(channel));
    }
    return frame;
}

/// `level` is given the channel's part of the colour; a channel of no known colour goes dark.
template <typename LevelRule, typename FadeRule>
std::optional<UnitFrame> colourFrame(const ChannelStates& channels, PerColour colour, LevelRule level, FadeRule fade)
{
    const auto levelOf = [&](const ChannelState& channel) {
        const std::optional<int> part = colour.of(channel);
        return part ? level(*part, channel) : 0.0;
    };
    return levelsFrame(channels, levelOf, fade);
}

auto sameFade(int fade)
{
    return [fade](const ChannelState&) { return fade; };
}

/// Only the channels that are on take a fade.
auto fadeByColour(PerBand fades)
{
    return [each = PerColour::withMeanAsWhite(fades[0], fades[1], fades[2])](const ChannelState& channel) {
        return channel.on ? each.of(channel).value_or(0) : 0;
    };
}

PerColour fromBands(PerBand colour)
{
    return PerColour::withMeanAsWhite(colour[0], colour[1], colour[2]);
}

}  // namespace

PerColour PerColour::withMeanAsWhite(int r, int g, int b)
{
    return {toInteger((0.0 + r + g + b) / 3), r, g, b};
}

std::optional<int> PerColour::of(const ChannelState& channel) const
{
    switch (channel.color) {
    case 'w':
        return w;
    case 'r':
        return r;
    case 'g':
        return g;
    case 'b':
        return b;
    default:
        return std::nullopt;
    }
}

std::optional<UnitFrame> storedLevelsFrame(const ChannelStates& channels, double dimmer, bool logarithmic)
{
    const auto level = [=](const ChannelState& channel) {
        const double dimmed = toInteger(channel.value * dimmer);
        return logarithmic && dimmed > 0 ? std::round((dimmed / 251) * dimmed + 1) : dimmed;
    };
    return levelsFrame(channels, level, [](const ChannelState& channel) { return channel.fade; });
}

std::optional<UnitFrame> screenFrame(const ChannelStates& channels, PerColour colour, int fade, double dimmer)
{
    const auto level = [=](int x, const ChannelState& channel) { return ((dimmer * x) * channel.value) / FullLevel; };
    return colourFrame(channels, colour, level, sameFade(fade));
}

std::optional<UnitFrame> effectFrame(const ChannelStates& channels, PerColour colour, int fade, double dimmer)
{
    const auto level = [=](int x, const ChannelState& channel) { return ((x * dimmer) + channel.value) - FullLevel; };
    return colourFrame(channels, colour, level, sameFade(fade));
}

std::optional<UnitFrame> musicFrame(const ChannelStates& channels, PerBand colour, PerBand fades, int gain,
                                    double dimmer)
{
    const auto level = [=](int x, const ChannelState& channel) {
        return gain * ((x + (dimmer * channel.value)) - FullLevel);
    };
    return colourFrame(channels, fromBands(colour), level, fadeByColour(fades));
}

std::optional<UnitFrame> thresholdMusicFrame(const ChannelStates& channels, PerBand colour, PerBand fades, int gain,
                                             PerBand thresholds, double dimmer)
{
    const PerColour each = fromBands(thresholds);
    const auto level = [&](int x, const ChannelState& channel) {
        return gain * std::max((dimmer * x) - each.of(channel).value_or(0), 0.0);
    };
    return colourFrame(channels, fromBands(colour), level, fadeByColour(fades));
}

}  // namespace lumivesta
