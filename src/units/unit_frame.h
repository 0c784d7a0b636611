#pragma once

#include "core/records.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace lumivesta {

inline constexpr int FrameSize = 29;
inline constexpr std::uint8_t FrameStart = 0xFE;
inline constexpr std::uint8_t FrameEnd = 0xFF;

/// The level byte that leaves a channel as it is.
inline constexpr std::uint8_t LevelUnchanged = 251;

/// Units listen on this port for the two text requests, which go out by broadcast.
inline constexpr std::uint16_t BroadcastPort = 65535;

using FrameBytes = std::array<std::uint8_t, FrameSize>;

enum class Operation : std::uint8_t {
    SetLevels = 0x00,
    ResetAuthCodes = 0x01,
    StoreDefaults = 0x03,
    Configure = 0x04,
    StoreButtonPreset = 0x0A,  ///< plus the button's number, 1..6
    LevelRequest = 0x32,
    InfoRequest = 0x33,
};

/// What a unit's firmware expects in a request before it obeys.
struct UnitKey {
    std::uint8_t guard1 = 0x4C;
    std::uint8_t guard2 = 0x56;
    QByteArray SetIpToken = "/Lv2Set/";
    QString defaultAuthCode = "100";

    /// The defaults, overridden by the preferences "guard1", "guard2", "SetIpToken" and "defaultAuthCode".
    static UnitKey fromPreferences();
};

/// A request to an LED unit.
struct UnitFrame {
    Operation operation = Operation::SetLevels;
    std::array<std::uint8_t, ChannelCount> levels{};
    std::array<std::uint8_t, ChannelCount> fades{};

    FrameBytes bytes(const UnitKey& key) const;
};

/// Drop the fraction and keep a number within what its byte may hold. Inline: a round of frames makes thousands.
inline std::uint8_t saturatedByte(double value, int most)
{
    return static_cast<std::uint8_t>(std::clamp(toInteger(value), 0, most));
}

inline std::uint8_t levelByte(double level)
{
    return saturatedByte(level, FullLevel);
}

inline std::uint8_t fadeByte(double fade)
{
    return saturatedByte(fade, 255);
}

/// What a frame needs to know of a channel.
struct ChannelState {
    bool on = false;
    double value = 0;  ///< 0..250
    std::uint8_t fade = 0;
    char color = 0;  ///< 'w', 'r', 'g', 'b', or anything else for none of them
};

using ChannelStates = std::array<ChannelState, ChannelCount>;

/// The first twelve children of a unit or a button preset; nothing when there are fewer.
std::optional<ChannelStates> readChannels(Element owner);

/// Levels and fades as they are stored, with `offLevel` for the channels that are off.
UnitFrame storedFrame(Operation operation, const ChannelStates& channels, std::uint8_t offLevel);

}  // namespace lumivesta
