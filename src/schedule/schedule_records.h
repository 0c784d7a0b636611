#pragma once

#include "core/xml.h"

#include <QDateTime>

namespace lumivesta {

/// The days on which a schedule fires.
enum DayType { EveryDay = 0, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Weekdays, Weekends };

enum class TimeBase { Clock = 0, Sunrise = 1, Sunset = 2 };

/// A standing order to run a light setting or a scenario.
struct Schedule : Element {
    using Element::Element;

    QString target() const { return attribute("setting"); }
    /// A copy of the target's name.
    QString name() const { return attribute("name"); }
    TimeBase timeBase() const;
    /// As a fraction of full.
    double dimmer() const { return attribute("dim").isEmpty() ? 1 : number("dim"); }

    /// Whether it fires in that minute of the local clock.
    bool isDue(const QDateTime& now, QTime sunrise, QTime sunset) const;
};

struct NewSchedule {
    QString setting;
    QString name;
    int type = EveryDay;
    QString h;  ///< as typed
    QString m;
    double dim = 1;
    TimeBase sun = TimeBase::Clock;
    int offset = 0;  ///< minutes after sunrise or sunset
};

/// Appends a schedule and saves.
void AddLumivestaLightSchedule(const NewSchedule& values);

/// The label of a `DayType`; empty for any other number.
QString GetDay(int type);

}  // namespace lumivesta
