#pragma once

#include "scenario/scenario_records.h"
#include "scenario/step_pace.h"

#include <QHash>
#include <QTimer>
#include <memory>
#include <optional>

namespace lumivesta {

/// Plays one scenario, a step on every tick. It works on a copy, so edits take effect from the next start.
class ScenarioTimer {
public:
    ScenarioTimer();

    /// Plays from the beginning, unless a step was applied within the last three seconds: a camera that triggers
    /// again and again must not keep a scenario at its first step.
    void start(Scenario scenario);

    /// The lights stay as they are, and the next start is accepted at once.
    void stop();

    bool isPlaying() const { return m_timer.isActive(); }

private:
    struct Event {
        QString settingId;
        double dimmer;
    };

    void Action();

    QTimer m_timer;
    StepPace m_pace{{}, {}};
    QHash<int, Event> events;  // by step
    int dur = 0;
    int loops = 0;
    int Counter = 0;                                 // the step that the next tick plays
    int loopcounter = 0;                             // the passes begun after the first
    std::optional<std::chrono::microseconds> Tocks;  // when a step was last applied
};

/// A timer for each scenario, at the scenario's position. An import discards them all.
class ScenarioTimers : QObject {
public:
    ScenarioTimers();

    /// A timer is made, stopped, when it is first asked for.
    ScenarioTimer& of(Scenario scenario);

    /// For the removal of the scenario at that position: later timers move up with their scenarios.
    void remove(int index);

private:
    std::vector<std::unique_ptr<ScenarioTimer>> m_timers;
};

inline namespace LumivestaLightModule {
inline ScenarioTimers* MyScenarioTimers = nullptr;
}

/// Starts every scenario with that id; each step sets `Masterdimmer` and leaves it so.
void StartLumivestaLightScenario(const QString& id);

}  // namespace lumivesta
