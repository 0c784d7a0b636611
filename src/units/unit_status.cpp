#include "units/unit_status.h"

#include "core/ui_texts.h"
#include "units/unit_models.h"

#include <algorithm>

namespace lumivesta {

namespace {

double fractionOf(int level)
{
    return static_cast<double>(level) / FullLevel;
}

int shownChannels(Unit unit)
{
    return channelCountOf(unit, familyOf(unit.type()).channels);
}

UnitLoad loadOf(Unit unit, const LevelReply& reply, int channels)
{
    double levels = 0;
    double watts = 0;
    for (int n = 0; n < channels; ++n) {
        levels += reply.levels[n];
        watts += fractionOf(reply.levels[n]) * unit.channel(n).watt();
    }
    return {levels / channels / FullLevel, watts};
}

QString frequencyText(Unit unit, const InfoReply& reply)
{
    return t_PWMFrequency() + ": " + QString::number(familyOf(unit.type()).pwmBase * reply.pwmStep) + " Hz.";
}

/// A voltage byte from `tenthsFrom` up is taken to hold tenths.
QStringList infoLines(Unit unit, const InfoReply& reply, int tenthsFrom)
{
    const int volts = reply.voltage < tenthsFrom ? reply.voltage : reply.voltage / 10;
    return {
        familyOf(unit.type()).modelText + t_version() + ": " + unit.type().right(3) +
            QString(" (%1.%2)").arg(reply.versionMajor).arg(reply.versionMinor),
        t_Inputvoltage() + ": " + QString::number(volts) + " V.",
        frequencyText(unit, reply),
        t_Circuittemp() + ": " + QString::number(reply.temperature) + "°C.",
        get_op(reply.efficiency) + "(" + shortestText(fractionOf(reply.efficiency) * 100) + "%).",
    };
}

QString loadText(Unit unit, const LevelReply& reply)
{
    const UnitLoad load = loadOf(unit, reply, shownChannels(unit));
    return formatNumber(load.average, u"###.0%") + " @ " + formatNumber(load.watts, u"###.0") + "W";
}

QStringList channelLines(Unit unit, const LevelReply& reply)
{
    QStringList lines;
    for (int n = 0; n < shownChannels(unit); ++n) {
        const Channel channel = unit.channel(n);
        const double fraction = fractionOf(reply.levels[n]);
        lines << channel.name() + ": " + shortestText(fraction * 100) + "% @ " +
                     shortestText(fraction * channel.watt()) + "W";
    }
    return lines;
}

QString paragraphs(const QStringList& lines)
{
    QString html;
    for (const QString& line : lines)
        html += "<p>" + line.toHtmlEscaped() + "</p>";
    return html;
}

}  // namespace

InfoReply InfoReply::decode(const FrameBytes& bytes)
{
    return {.temperature = bytes[2],
            .voltage = bytes[3],
            .efficiency = bytes[4],
            .versionMajor = bytes[10],
            .versionMinor = bytes[11],
            .channelCount = bytes[14],
            .heatThreshold = bytes[26],
            .pwmStep = bytes[27]};
}

LevelReply LevelReply::decode(const FrameBytes& bytes)
{
    LevelReply reply{};
    std::copy_n(&bytes[2], ChannelCount, reply.levels.begin());
    return reply;
}

QString get_op(int efficiency)
{
    return efficiency < FullLevel ? t_Oppreduced() : t_Oppnormal();
}

QString editorInfoText(Unit unit, const InfoReply& reply)
{
    return infoLines(unit, reply, 100).join('\n');
}

QString editorLevelText(Unit unit, const LevelReply& reply)
{
    QString text = t_Lightintensity() + loadText(unit, reply) + '\n';
    for (const QString& line : channelLines(unit, reply))
        text += "     " + line + '\n';
    return text;
}

QString listInfoText(Unit unit, const InfoReply& reply)
{
    return familyOf(unit.type()).modelText + ("- " + t_Inputvoltage()) + ": " + shortestText(reply.voltage / 10.0) +
           "V,  " + t_Circuittemp() + ": " + QString::number(reply.temperature) + "°C, " + frequencyText(unit, reply);
}

UnitLoad listLoad(Unit unit, const LevelReply& reply)
{
    return loadOf(unit, reply, channelCountOf(unit, familyOf(unit.type()).listedChannels));
}

QString webInfoText(Unit unit, const InfoReply& reply)
{
    return paragraphs(infoLines(unit, reply, 80));
}

QString webLevelText(Unit unit, const LevelReply& reply)
{
    return "<p><b>" + t_Lightintensity().toHtmlEscaped() + "<br>" + loadText(unit, reply) + "</b></p>" +
           paragraphs(channelLines(unit, reply));
}

UnitLoad webLoad(Unit unit, const LevelReply& reply)
{
    return loadOf(unit, reply, shownChannels(unit));
}

}  // namespace lumivesta
