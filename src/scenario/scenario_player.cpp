#include "scenario/scenario_player.h"

#include "core/light_state.h"
#include "core/lights_document.h"
#include "core/texts.h"
#include "platform/clock.h"
#include "settings/apply.h"

namespace lumivesta {

using namespace std::chrono_literals;

ScenarioTimer::ScenarioTimer()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.callOnTimeout([this] { Action(); });
}

void ScenarioTimer::start(Scenario scenario)
{
    if (Tocks && Clock::monotonic() - *Tocks <= 3s)
        return;
    events.clear();
    for (const ScenarioEvent event : scenario.events())
        events[event.offset()] = {event.settingId(), event.dimmer()};
    dur = scenario.dur();
    loops = scenario.loops();
    Counter = loopcounter = 0;
    m_pace = StepPace(scenario.period(), Clock::monotonic());
    m_timer.start(scenario.period());
}

void ScenarioTimer::stop()
{
    m_timer.stop();
    Tocks.reset();
}

void ScenarioTimer::Action()
{
    m_timer.start(m_pace.nextWait(Clock::monotonic()));
    if (const auto event = events.constFind(Counter); event != events.cend()) {
        Masterdimmer = event->dimmer;
        SetScheduledLumivestaLightSetting(event->settingId);
        Tocks = Clock::monotonic();
    }

    if (Counter < dur) {
        ++Counter;
    } else if (loopcounter < loops) {
        ++loopcounter;
        Counter = 0;
    } else {
        stop();
    }
}

ScenarioTimers::ScenarioTimers()
{
    connect(lightsNotices(), &LightsNotices::aboutToBeReplaced, this, [this] { m_timers.clear(); });
}

ScenarioTimer& ScenarioTimers::of(Scenario scenario)
{
    const int index = scenario.index();
    while (std::ssize(m_timers) <= index)
        m_timers.push_back(std::make_unique<ScenarioTimer>());
    return *m_timers.at(index);
}

void ScenarioTimers::remove(int index)
{
    if (index < std::ssize(m_timers))
        m_timers.erase(m_timers.begin() + index);
}

void StartLumivestaLightScenario(const QString& id)
{
    for (const Scenario scenario : myscenarios().children<Scenario>()) {
        if (!id.isEmpty() && sameText(scenario.id(), id))
            MyScenarioTimers->of(scenario).start(scenario);
    }
}

}  // namespace lumivesta
