#include "units/unit_models.h"

#include "core/texts.h"

#include <algorithm>

namespace lumivesta {

namespace {

constexpr UnitFamily Families[] = {
    {"CCD", "Constant Current Driver", "Lumivesta Constant Current Driver ", 480, 6, 12},
    {"CVD", "Constant Voltage Driver", "Lumivesta Constant Voltage Driver ", 240, 6, 12},
    {"SLD", "Slim LED driver", "Lumivesta slim LED driver ", 240, 4, 4},
    {"DIM", "Dimmer", "Lumivesta dimmer ", 240, 4, 4},
    {"LSD", "LED strip driver", "Lumivesta LED strip driver ", 240, 4, 4},
    {"PoE", "PoE LED driver", "Lumivesta PoE LED driver ", 240, 4, 4},
};
constexpr UnitFamily OtherFamily = {"", "LED driver", "Lumivesta LED driver ", 240, 12, 12};

}  // namespace

UnitFamily familyOf(const QString& type)
{
    const QString code = type.left(3);
    const auto* found = std::ranges::find_if(Families, [&](const UnitFamily& f) { return sameText(f.code, code); });
    UnitFamily family = found == std::end(Families) ? OtherFamily : *found;
    if (sameText(code, "CVD") && leadingNumber(type.right(3)) >= 3)
        family.pwmBase = 480;
    return family;
}

bool hasbuttons(const QString& model)
{
    return !model.isEmpty() && !sameText(model, "LED5.1") && !sameText(model, "PoE1.0");
}

bool reportsChannelCount(const QString& type)
{
    const double major = leadingNumber(type.mid(3).section('.', 0, 0));
    const double minor = leadingNumber(type.mid(3).section('.', 1, 1));
    const bool isLed51 = major == 5 && minor == 1;
    return !isLed51 && (major > 2 || (major == 2 && minor > 0));
}

int channelCountOf(Unit unit, int otherwise)
{
    const int reported = unit.integer("channels");
    return std::min(reported > 0 ? reported : otherwise, ChannelCount);
}

}  // namespace lumivesta
