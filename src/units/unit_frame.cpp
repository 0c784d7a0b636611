#include "units/unit_frame.h"

#include "core/prefs.h"

#include <algorithm>

namespace lumivesta {

namespace {

constexpr int FirstLevelByte = 2;
constexpr int FirstFadeByte = FirstLevelByte + ChannelCount;
constexpr int FirstGuardByte = FirstFadeByte + ChannelCount;

/// Compared here rather than by a call to the library: a frame of twelve channels compares about fifty names.
constexpr bool isNamed(const char* name, const char* wanted)
{
    while (*wanted != 0 && *name == *wanted) {
        ++name;
        ++wanted;
    }
    return *name == *wanted;
}

/// One pass over the attributes instead of four searches: following music reads every channel 100 times a second.
ChannelState readChannel(XmlNode channel)
{
    ChannelState state;
    // Past the last attribute the name is empty.
    pugi::xml_attribute attribute = channel.first_attribute();
    for (const char* name = attribute.name(); *name != 0; name = (attribute = attribute.next_attribute()).name()) {
        const char* text = attribute.value();
        if (isNamed(name, "state"))
            state.on = leadingNumber(text) == 1;
        else if (isNamed(name, "value"))
            state.value = std::clamp<double>(leadingNumber(text), 0, FullLevel);
        else if (isNamed(name, "dimspeed"))
            state.fade = fadeByte(leadingNumber(text));
        else if (isNamed(name, "color") && text[0] != 0 && text[1] == 0)
            state.color = static_cast<char>(text[0] | ('a' - 'A'));
    }
    return state;
}

}  // namespace

UnitKey UnitKey::fromPreferences()
{
    UnitKey key;
    for (const auto& [name, guard] : {std::pair{"guard1", &key.guard1}, std::pair{"guard2", &key.guard2}}) {
        if (!prefs::getprefsvalue(name).isEmpty())
            *guard = saturatedByte(prefs::number(name), 255);
    }
    if (const QString token = prefs::getprefsvalue("SetIpToken"); !token.isEmpty())
        key.SetIpToken = token.toUtf8();
    if (const QString code = prefs::getprefsvalue("defaultAuthCode"); !code.isEmpty())
        key.defaultAuthCode = code;
    return key;
}

FrameBytes UnitFrame::bytes(const UnitKey& key) const
{
    FrameBytes bytes{FrameStart, static_cast<std::uint8_t>(operation)};
    std::ranges::copy(levels, &bytes[FirstLevelByte]);
    std::ranges::copy(fades, &bytes[FirstFadeByte]);
    bytes[FirstGuardByte] = key.guard1;
    bytes[FirstGuardByte + 1] = key.guard2;
    bytes.back() = FrameEnd;
    return bytes;
}

std::optional<ChannelStates> readChannels(Element owner)
{
    static ElementReadings<std::optional<ChannelStates>> readings;
    return readings.get(owner.node(), [](XmlNode node) -> std::optional<ChannelStates> {
        ChannelStates channels;
        int count = 0;
        for (XmlNode child = node.first_child(); child && count < ChannelCount; child = child.next_sibling()) {
            if (child.type() == pugi::node_element)
                channels[count++] = readChannel(child);
        }
        return count == ChannelCount ? std::optional(channels) : std::nullopt;
    });
}

UnitFrame storedFrame(Operation operation, const ChannelStates& channels, std::uint8_t offLevel)
{
    UnitFrame frame{operation};
    for (int n = 0; n < ChannelCount; ++n) {
        frame.levels[n] = channels[n].on ? levelByte(channels[n].value) : offLevel;
        frame.fades[n] = channels[n].fade;
    }
    return frame;
}

}  // namespace lumivesta
