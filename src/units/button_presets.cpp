#include "units/button_presets.h"

#include "core/notices.h"
#include "units/unit_socket.h"

namespace lumivesta {

namespace {

QByteArray presetName(int button)
{
    return "btn" + QByteArray::number(button);
}

void sendPreset(Operation operation, Unit unit, int button)
{
    const ButtonPreset preset = findPreset(unit, button);
    if (!preset)
        return reportFailure("SetLumivestaBtnValues");
    UnitFrame frame{operation};
    for (int n = 0; n < std::min(preset.count(), ChannelCount); ++n) {
        const auto channel = preset.child<Channel>(n);
        frame.levels[n] = channel.isOn() ? levelByte(channel.value()) : LevelUnchanged;
        frame.fades[n] = fadeByte(channel.dimspeed());
    }
    MyUDPSock1->send(frame, unit);
}

}  // namespace

ButtonPreset findPreset(Unit unit, int button)
{
    return ButtonPreset(unit.find(presetName(button).constData()).node());
}

ButtonPreset completePreset(Unit unit, int button)
{
    ButtonPreset preset = findPreset(unit, button);
    if (!preset) {
        preset = ButtonPreset(unit.append(presetName(button)).node());
        preset.set("btnID", button);
    }
    for (int n = preset.count(); n < ChannelCount; ++n) {
        const Channel channel(preset.append("ch" + QString::number(n + 1)).node());
        channel.setOn(false);
        channel.setValue(0);
        channel.setDimspeed(0);
    }
    return preset;
}

void SetLumivestaBtnValues(Unit unit, int button)
{
    sendPreset(Operation::SetLevels, unit, button);
}

void StoreLumivestaBtnValues(Unit unit, int button)
{
    sendPreset(static_cast<Operation>(static_cast<int>(Operation::StoreButtonPreset) + button), unit, button);
}

}  // namespace lumivesta
