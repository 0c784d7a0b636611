#pragma once

#include "units/unit_frame.h"

#include <QStringList>

// A unit's two status replies, and their wording for the unit editor, the status list and the web page.
namespace lumivesta {

struct InfoReply {
    int temperature;  ///< °C
    int voltage;      ///< whole volts from some models, tenths from others
    int efficiency;   ///< 0..250
    int versionMajor;
    int versionMinor;
    int channelCount;
    int heatThreshold;  ///< °C
    int pwmStep;

    static InfoReply decode(const FrameBytes& bytes);
};

struct LevelReply {
    std::array<std::uint8_t, ChannelCount> levels;

    static LevelReply decode(const FrameBytes& bytes);
};

/// How hard a unit is working.
struct UnitLoad {
    double average;  ///< of its channels, 1 when all are full
    double watts;
};

QString get_op(int efficiency);

QString editorInfoText(Unit unit, const InfoReply& reply);
QString editorLevelText(Unit unit, const LevelReply& reply);

QString listInfoText(Unit unit, const InfoReply& reply);
UnitLoad listLoad(Unit unit, const LevelReply& reply);

QString webInfoText(Unit unit, const InfoReply& reply);
QString webLevelText(Unit unit, const LevelReply& reply);
UnitLoad webLoad(Unit unit, const LevelReply& reply);

}  // namespace lumivesta
