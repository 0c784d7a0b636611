#pragma once

#include <QString>
#include <limits>

namespace lumivesta {

/// The decimal number at the start of a text ("1.0", "50x"), or 0. Always finite, in every locale.
double leadingNumber(const char* text);
double leadingNumber(const QString& text);

/// Drops the fraction and saturates.
constexpr int toInteger(double value)
{
    using Limits = std::numeric_limits<int>;
    if (value > Limits::min() && value < Limits::max())
        return static_cast<int>(value);
    return value > 0 ? Limits::max() : value < 0 ? Limits::min() : 0;
}

/// The shortest decimal text of a number.
QString shortestText(double value);

/// Formats by a pattern such as "###.0%", "#.###" or "00": "#" is an optional digit, "0" a required one, and a
/// trailing "%" shows hundredths. A number that would leave no digit at all reads "0".
QString formatNumber(double value, QStringView pattern);

}  // namespace lumivesta
