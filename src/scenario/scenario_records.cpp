#include "scenario/scenario_records.h"

#include "core/lights_document.h"
#include "core/texts.h"
#include "scenario/scenario_player.h"

namespace lumivesta {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

double ScenarioEvent::dimmer() const
{
    return attribute("dim").isEmpty() ? 1 : static_cast<double>(integer("dim")) / FullLevel;
}

milliseconds Scenario::period() const
{
    return std::max(milliseconds(integer("period")), 10ms);
}

milliseconds Scenario::duration() const
{
    const qint64 steps = (qint64{dur()} + 1) * (qint64{loops()} + 1) - 1;
    return std::min<qint64>(steps, milliseconds::max() / period()) * period();
}

void Scenario::addEvent(int offset, const QString& settingId, int dim) const
{
    const Element event = append("event");
    event.set("offset", offset);
    event.set("t_id", settingId);
    event.set("dim", dim);
    updateDur();
}

void Scenario::moveEvent(int index, int offset) const
{
    child(index).set("offset", offset);
    updateDur();
}

void Scenario::removeEvent(int index) const
{
    child(index).remove();
    updateDur();
}

void Scenario::updateDur() const
{
    int last = 0;
    for (const ScenarioEvent event : events())
        last = std::max(last, event.offset());
    set("dur", last);
}

Scenario findScenario(const QString& id)
{
    return myscenarios().childWith<Scenario>("id", id);
}

Scenario addScenario(const QString& name, int period, int loops)
{
    const QString id = unusedTimeId([](const QDateTime& time) { return QString("S-" + getDateStr(time)); },
                                    [](const QString& candidate) { return bool(findScenario(candidate)); });
    const Scenario scenario(myscenarios().append("scenario").node());
    scenario.set("id", id);
    scenario.set("name", name);
    scenario.set("period", period);
    scenario.set("loops", loops);
    scenario.updateDur();
    return scenario;
}

void DeleteLumivestaLightScenario(int index)
{
    const Element scenario = myscenarios().child(index);
    if (!scenario)
        return;
    MyScenarioTimers->remove(index);
    scenario.remove();
    SaveLumivestaLightXML();
}

QString FormatDuration(milliseconds duration)
{
    const long long hundredths = duration / 10ms + (duration % 10ms >= 5ms ? 1 : 0);
    const long long seconds = hundredths / 100;
    return QString::asprintf("%02lld:%02lld:%02lld.%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60,
                             hundredths % 100);
}

}  // namespace lumivesta
