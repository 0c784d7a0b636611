#pragma once

#include "platform/band_levels.h"
#include "units/level_frames.h"

namespace lumivesta {

// Red, green and blue follow the low, the middle and the high band.

/// One of the nine ways in which the lights can follow the music.
struct MusicStyle {
    enum class Family {
        Direct,     ///< a colour is as bright as its band is loud
        Beat,       ///< a colour flashes when its band jumps, and dies away
        Automatic,  ///< a colour shows how its band stands out from its recent level
    };

    Family family;
    int contrast;  ///< the power to which the loudness is raised
    PerBand fades;
    int gain;
    double afterglow = 0;  ///< the share of a flash that is left a tick later
    double threshold = 0;  ///< as a share of the recent level
};

/// The style that an `effect` above 100000 names: its tens give the family, its last digit the strength.
const MusicStyle& musicStyle(int effect);

struct MusicColour {
    PerBand levels;
    PerBand thresholds;
};

/// What a unit with these channels shows of the colour, in this style, with the dimmer at `dimmer`; nothing when
/// every channel is off.
std::optional<UnitFrame> musicStyleFrame(const ChannelStates& channels, const MusicColour& colour,
                                         const MusicStyle& style, double dimmer);

/// Turns the bands of a song into colours, tick by tick.
class BandFollower {
public:
    MusicColour follow(const BandLevels& heard, const MusicStyle& style);

private:
    std::array<double, 3> m_recent{};
    std::array<double, 3> m_flash{};
};

}  // namespace lumivesta
