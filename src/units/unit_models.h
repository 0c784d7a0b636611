#pragma once

#include "core/records.h"

// A unit's type, such as "CCD2.1", is a family code of three letters and a version.
namespace lumivesta {

struct UnitFamily {
    const char* code;
    const char* unitName;  ///< what a newly found unit is called
    const char* modelText;
    int pwmBase;  ///< Hz per PWM step
    int channels;
    int listedChannels;  ///< what the status list assumes until the unit's record holds a count
};

UnitFamily familyOf(const QString& type);

bool hasbuttons(const QString& model);

/// Whether the channel count in the model's device data can be trusted.
bool reportsChannelCount(const QString& type);

/// The count that the unit has reported, or else the given one; at most 12.
int channelCountOf(Unit unit, int otherwise);

}  // namespace lumivesta
