#include "units/level_senders.h"

#include "core/light_state.h"
#include "core/notices.h"
#include "hue/lamp_senders.h"
#include "units/level_frames.h"
#include "units/unit_socket.h"

namespace lumivesta {

namespace {

/// The colour senders leave a unit that lacks channels as it is, and say nothing.
template <typename FrameRule>
void sendColour(Unit unit, FrameRule frameOf)
{
    if (const auto channels = readChannels(unit)) {
        if (const std::optional<UnitFrame> frame = frameOf(*channels))
            MyUDPSock1->send(*frame, unit);
    }
}

}  // namespace

void SetLumivestaLights(Unit unit)
{
    SetLumivestaLights(std::span(&unit, 1));
}

void SetLumivestaLights(std::span<const Unit> units)
{
    FrameBatch batch(units.size());
    for (const Unit unit : units) {
        if (unit.isHueBridge()) {
            SetPhilipsHueLights(unit);
        } else if (const auto channels = readChannels(unit)) {
            if (const auto frame = storedLevelsFrame(*channels, outputDimmer(), LogarithmScales == 1))
                batch.add(*frame, unit);
        } else {
            reportFailure("SetLumivestaLights");
        }
    }
    MyUDPSock1->send(batch);
}

void SetLumivestaLightsWRGB2(Unit unit, int w, int r, int g, int b, int fade)
{
    sendColour(unit, [&](const ChannelStates& channels) {
        return screenFrame(channels, {w, r, g, b}, fade, outputDimmer());
    });
}

void SetLumivestaLightsWRGB1(Unit unit, int w, int r, int g, int b, int fade)
{
    if (unit.isHueBridge())
        return SetPhilipsHueRGB(unit, r, g, b, fade);
    sendColour(unit, [&](const ChannelStates& channels) {
        return effectFrame(channels, {w, r, g, b}, fade, outputDimmer());
    });
}

void SetLumivestaLightsWRGB(Unit unit, int r, int g, int b, int fadeR, int fadeG, int fadeB, int gain)
{
    sendColour(unit, [&](const ChannelStates& channels) {
        return musicFrame(channels, {r, g, b}, {fadeR, fadeG, fadeB}, gain, outputDimmer());
    });
}

void SetLumivestaLightsWRGB(Unit unit, int r, int g, int b, int fadeR, int fadeG, int fadeB, int gain, int thresholdR,
                            int thresholdG, int thresholdB)
{
    sendColour(unit, [&](const ChannelStates& channels) {
        return thresholdMusicFrame(channels, {r, g, b}, {fadeR, fadeG, fadeB}, gain,
                                   {thresholdR, thresholdG, thresholdB}, outputDimmer());
    });
}

}  // namespace lumivesta
