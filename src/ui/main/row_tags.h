#pragma once

#include <limits>
#include <optional>

/// The codes in the `Tag` of the source list's rows.
namespace lumivesta::tags {

inline constexpr int Nothing = 0;
inline constexpr int Units = 200;
inline constexpr int Music = 400;
inline constexpr int Schedules = 600;
inline constexpr int Alarm = 610;
inline constexpr int Scenarios = 620;
inline constexpr int Settings = 700;
inline constexpr int Movies = 800;

/// The codes of a section's entries: a base plus the position of the entry's record.
struct Range {
    int base;
    int size;

    /// An imported document can hold more records than the range has room for.
    int tagOf(int index) const { return index < size ? base + index : Nothing; }

    std::optional<int> indexOf(int tag) const
    {
        return tag >= base && tag - base < size ? std::optional(tag - base) : std::nullopt;
    }
};

inline constexpr Range Unit{300, 100};
inline constexpr Range Zone{2000, 200};
inline constexpr Range Playlist{20000, std::numeric_limits<int>::max()};

}  // namespace lumivesta::tags
