#pragma once

#include <array>

namespace lumivesta {

/// The amplitudes of a sound's low, middle and high band. A tone at full scale gives its band 1.
using BandLevels = std::array<double, 3>;

}  // namespace lumivesta
