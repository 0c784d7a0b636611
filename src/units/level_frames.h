#pragma once

#include "units/unit_frame.h"

#include <array>
#include <optional>

// How each way of lighting a unit turns its channels into levels. Each takes values and returns the frame, or
// nothing when every channel is off, so that the unit keeps its light. Channels that are off are left as they are.
namespace lumivesta {

/// One number for each of the colours that a channel can have.
struct PerColour {
    int w, r, g, b;

    /// White takes the mean of the three colours, without its fraction.
    static PerColour withMeanAsWhite(int r, int g, int b);

    std::optional<int> of(const ChannelState& channel) const;
};

/// One number each for red, green and blue.
using PerBand = std::array<int, 3>;

/// The stored levels, scaled by the dimmer, on a curve that looks even to the eye when `logarithmic`.
std::optional<UnitFrame> storedLevelsFrame(const ChannelStates& channels, double dimmer, bool logarithmic);

/// Screen following: each channel shows its colour's share of its stored level.
std::optional<UnitFrame> screenFrame(const ChannelStates& channels, PerColour colour, int fade, double dimmer);

/// The random effect: each channel shows its colour, less what its stored level lacks of full.
std::optional<UnitFrame> effectFrame(const ChannelStates& channels, PerColour colour, int fade, double dimmer);

/// Music following: as the random effect, amplified by the gain. White takes the mean of the three colours.
std::optional<UnitFrame> musicFrame(const ChannelStates& channels, PerBand colour, PerBand fades, int gain,
                                    double dimmer);

/// Automatic music following: each channel shows how far its colour is above the threshold, whatever is stored.
std::optional<UnitFrame> thresholdMusicFrame(const ChannelStates& channels, PerBand colour, PerBand fades, int gain,
                                             PerBand thresholds, double dimmer);

}  // namespace lumivesta
