#include "schedule/sun_times.h"

#include "core/numbers.h"
#include "core/prefs.h"
#include "platform/clock.h"
#include "schedule/schedule_log.h"

#include <algorithm>
#include <cmath>

// The sunrise equation, in degrees and Julian days.
namespace lumivesta {

namespace {

constexpr double RadiansPerDegree = 0.01745329251994;
constexpr double DegreesPerRadian = 57.2957795130823;
constexpr double J2000 = 2451545;  // noon on 1 January 2000
constexpr double MeanNoon2000 = 2451545.0009;
constexpr double Obliquity = 23.45;
constexpr double HorizonAltitude = -0.83;  // of the sun's centre, as its rim shows through the refracting air
constexpr double SecondsPerDay = 86400;

double sine(double degrees)
{
    return std::sin(degrees * RadiansPerDegree);
}

double cosine(double degrees)
{
    return std::cos(degrees * RadiansPerDegree);
}

double withinOneTurn(double degrees)
{
    return (degrees - std::floor(degrees)) + std::fmod(std::trunc(degrees), 360);
}

/// How far the earth turns between noon and sunset.
double hourAngle(double latitude, double eclipticLongitude)
{
    const double declination = std::asin(sine(eclipticLongitude) * sine(Obliquity)) * DegreesPerRadian;
    const double x =
        (sine(HorizonAltitude) - sine(latitude) * sine(declination)) / (cosine(latitude) * cosine(declination));
    return std::acos(std::clamp(x, -1.0, 1.0)) * DegreesPerRadian;
}

struct Daylight {
    double rise;
    double set;
};

Daylight daylight(QDate day, double longitude, double latitude)
{
    const double cycle = std::round(((static_cast<double>(day.toJulianDay()) - J2000) - 0.0009) - longitude / 360);
    const double meanNoon = (MeanNoon2000 + longitude / 360) + cycle;
    const double anomaly = withinOneTurn(357.5291 + 0.98560028 * (meanNoon - J2000));
    const double centre = (1.9148 * sine(anomaly) + 0.02 * sine(2 * anomaly)) + 0.0003 * sine(3 * anomaly);
    const double eclipticLongitude = withinOneTurn(((anomaly + 102.9372) + centre) + 180);
    const auto withEquationOfTime = [&](double julianDay) {
        return (julianDay + 0.0053 * sine(anomaly)) - 0.0069 * sine(2 * eclipticLongitude);
    };

    const double transit = withEquationOfTime(meanNoon);
    const double set =
        withEquationOfTime((MeanNoon2000 + (hourAngle(latitude, eclipticLongitude) + longitude) / 360) + cycle);
    return {transit - (set - transit), set};
}

QTime solarTime(double julianDay, double longitude)
{
    const double sinceNoon =
        -longitude * 240 + (julianDay - J2000) * SecondsPerDay + (IsDaylightSavingsTime ? 3600 : 0);
    return QTime(12, 0).addSecs(toInteger(std::fmod(std::floor(sinceNoon), SecondsPerDay)));
}

}  // namespace

std::array<QString, 2> getSunriseSunset(double longitude, double latitude)
{
    const auto [rise, set] = daylight(Clock::now().toUTC().date(), longitude, latitude);
    Sunrise = solarTime(rise, longitude);
    Sunset = solarTime(set, longitude);
    LogSchedule("Sunrise today is set to " + Sunrise.toString(u"HH:mm.ss") + ", Sunset today is set to " +
                Sunset.toString(u"HH:mm.ss"));
    return {Sunrise.toString(u"HH:mm:ss"), Sunset.toString(u"HH:mm:ss")};
}

void updateSunTimes()
{
    getSunriseSunset(prefs::number("Longitude"), prefs::number("Latitude"));
}

}  // namespace lumivesta
