#include "schedule/schedule_records.h"

#include "core/lights_document.h"
#include "core/ui_texts.h"

namespace lumivesta {

namespace {

constexpr int MinutesPerDay = 24 * 60;

bool admits(double type, QDate date)
{
    const int day = date.dayOfWeek() % 7 + static_cast<int>(Sunday);
    const int partOfWeek = day == Saturday || day == Sunday ? Weekends : Weekdays;
    return type == static_cast<int>(EveryDay) || type == day || type == partOfWeek;
}

}  // namespace

TimeBase Schedule::timeBase() const
{
    const double sun = number("sun");
    return sun == 1 ? TimeBase::Sunrise : sun == 2 ? TimeBase::Sunset : TimeBase::Clock;
}

bool Schedule::isDue(const QDateTime& now, QTime sunrise, QTime sunset) const
{
    if (!admits(number("type"), now.date()))
        return false;
    const TimeBase base = timeBase();
    if (base == TimeBase::Clock)
        return number("h") == now.time().hour() && number("m") == now.time().minute();
    const QTime due = (base == TimeBase::Sunrise ? sunrise : sunset).addSecs(integer("offset") % MinutesPerDay * 60);
    return due.hour() == now.time().hour() && due.minute() == now.time().minute();
}

void AddLumivestaLightSchedule(const NewSchedule& values)
{
    const Element schedule = myschedules().append("schedule");
    schedule.set("type", values.type);
    schedule.set("setting", values.setting);
    schedule.set("h", values.h);
    schedule.set("m", values.m);
    schedule.set("name", values.name);
    schedule.set("dim", values.dim);
    schedule.set("sun", static_cast<int>(values.sun));
    schedule.set("offset", values.offset);
    SaveLumivestaLightXML();
}

QString GetDay(int type)
{
    const QStringList labels = {t_Everyday(), t_sunday(), t_monday(),   t_tuesday(),  t_wednesday(),
                                t_thursday(), t_friday(), t_saturday(), t_Weekdays(), t_Weekends()};
    return labels.value(type);
}

}  // namespace lumivesta
