#pragma once

#include "core/records.h"

#include <chrono>

namespace lumivesta {

/// What a scenario does at one of its steps: it applies a light setting at a dimmer of its own.
struct ScenarioEvent : Element {
    using Element::Element;

    int offset() const { return integer("offset"); }
    QString settingId() const { return attribute("t_id"); }
    /// As a fraction of full.
    double dimmer() const;
};

/// A timed sequence of light settings.
struct Scenario : Element {
    using Element::Element;

    QString id() const { return attribute("id"); }
    QString name() const { return attribute("name"); }
    /// The length of a step.
    std::chrono::milliseconds period() const;
    /// The passes after the first.
    int loops() const { return std::max(integer("loops"), 0); }
    /// The number of the last step of a pass; the first is 0.
    int dur() const { return std::max(integer("dur"), 0); }

    std::vector<ScenarioEvent> events() const { return children<ScenarioEvent>(); }

    /// From the first step of the first pass to the last step of the last.
    std::chrono::milliseconds duration() const;

    // These keep `dur` at the largest offset. None of them saves.
    void addEvent(int offset, const QString& settingId, int dim) const;
    void moveEvent(int index, int offset) const;
    void removeEvent(int index) const;
    void updateDur() const;
};

Scenario findScenario(const QString& id);

/// Appends a scenario without events, and leaves the saving to whoever gives it its first.
Scenario addScenario(const QString& name, int period, int loops);

/// Removes a scenario together with its timer, and saves. Schedules that name it stay, and start nothing.
void DeleteLumivestaLightScenario(int index);

/// Hours, minutes, seconds and hundredths: "01:02:03.45".
QString FormatDuration(std::chrono::milliseconds duration);

}  // namespace lumivesta
