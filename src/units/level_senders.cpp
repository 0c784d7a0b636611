#include "units/level_senders.h"

#include "core/light_state.h"
#include "core/notices.h"
#include "hue/lamp_senders.h"
#include "units/unit_socket.h"

#include <cmath>

namespace lumivesta {

namespace {

/// One number for each of the colours that a channel can have.
struct PerColour {
    int w, r, g, b;

    static PerColour withMeanAsWhite(int r, int g, int b) { return {toInteger((0.0 + r + g + b) / 3), r, g, b}; }

    std::optional<int> of(const ChannelState& channel) const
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
};

/// Sends nothing when every channel is off, so the unit keeps its light. False when the unit lacks channels.
template <typename LevelRule, typename FadeRule>
bool sendLevels(Unit unit, LevelRule level, FadeRule fade)
{
    const auto channels = readChannels(unit);
    if (!channels)
        return false;
    UnitFrame frame{Operation::SetLevels};
    for (int n = 0; n < ChannelCount; ++n) {
        const ChannelState& channel = (*channels)[n];
        frame.levels[n] = channel.on ? levelByte(level(channel)) : LevelUnchanged;
        frame.fades[n] = fadeByte(fade(channel));
    }
    if (std::ranges::any_of(*channels, &ChannelState::on))
        MyUDPSock1->send(frame, unit);
    return true;
}

/// `level` is given the channel's part of the colour; a channel of no known colour goes dark.
template <typename LevelRule, typename FadeRule>
void sendColour(Unit unit, PerColour colour, LevelRule level, FadeRule fade)
{
    const auto levelOf = [&](const ChannelState& channel) {
        const std::optional<int> part = colour.of(channel);
        return part ? level(*part, channel) : 0.0;
    };
    sendLevels(unit, levelOf, fade);
}

auto sameFade(int fade)
{
    return [fade](const ChannelState&) { return fade; };
}

auto fadeByColour(int r, int g, int b)
{
    return [fades = PerColour::withMeanAsWhite(r, g, b)](const ChannelState& channel) {
        return channel.on ? fades.of(channel).value_or(0) : 0;
    };
}

double storedLevel(const ChannelState& channel)
{
    const double dimmed = toInteger(channel.value * outputDimmer());
    return LogarithmScales == 1 && dimmed > 0 ? std::round((dimmed / 251) * dimmed + 1) : dimmed;
}

}  // namespace

void SetLumivestaLights(Unit unit)
{
    if (unit.isHueBridge())
        return SetPhilipsHueLights(unit);
    if (!sendLevels(unit, storedLevel, [](const ChannelState& channel) { return channel.fade; }))
        reportFailure("SetLumivestaLights");
}

void SetLumivestaLightsWRGB2(Unit unit, int w, int r, int g, int b, int fade)
{
    const auto level = [](int x, const ChannelState& channel) {
        return ((outputDimmer() * x) * channel.value) / FullLevel;
    };
    sendColour(unit, {w, r, g, b}, level, sameFade(fade));
}

void SetLumivestaLightsWRGB1(Unit unit, int w, int r, int g, int b, int fade)
{
    if (unit.isHueBridge())
        return SetPhilipsHueRGB(unit, r, g, b, fade);
    const auto level = [](int x, const ChannelState& channel) {
        return ((x * outputDimmer()) + channel.value) - FullLevel;
    };
    sendColour(unit, {w, r, g, b}, level, sameFade(fade));
}

void SetLumivestaLightsWRGB(Unit unit, int r, int g, int b, int fadeR, int fadeG, int fadeB, int gain)
{
    const auto level = [gain](int x, const ChannelState& channel) {
        return gain * ((x + (outputDimmer() * channel.value)) - FullLevel);
    };
    sendColour(unit, PerColour::withMeanAsWhite(r, g, b), level, fadeByColour(fadeR, fadeG, fadeB));
}

void SetLumivestaLightsWRGB(Unit unit, int r, int g, int b, int fadeR, int fadeG, int fadeB, int gain, int thresholdR,
                            int thresholdG, int thresholdB)
{
    const auto thresholds = PerColour::withMeanAsWhite(thresholdR, thresholdG, thresholdB);
    const auto level = [&](int x, const ChannelState& channel) {
        return gain * std::max((outputDimmer() * x) - thresholds.of(channel).value_or(0), 0.0);
    };
    sendColour(unit, PerColour::withMeanAsWhite(r, g, b), level, fadeByColour(fadeR, fadeG, fadeB));
}

}  // namespace lumivesta
