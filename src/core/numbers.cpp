#include "core/numbers.h"

#include <charconv>
#include <cstring>

namespace lumivesta {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

double readDecimal(const char* text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
    if (error != std::errc::result_out_of_range)
        return value;
    const std::string_view number(text, end);
    const bool tiny = number.find('-') != std::string_view::npos || number.starts_with("0.") || *text == '.';
    return tiny ? 0 : std::numeric_limits<double>::max();
}

}  // namespace

double leadingNumber(const char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    const double sign = *text == '-' ? -1 : 1;
    if (*text == '-' || *text == '+')
        ++text;

    // Nearly every stored number is a small whole one, and thousands are read for each round of frames.
    int whole = 0;
    const char* next = text;
    for (; isDigit(*next) && next - text < 9; ++next)
        whole = whole * 10 + (*next - '0');
    const bool goesOn = *next == '.' || (next != text && (isDigit(*next) || *next == 'e' || *next == 'E'));
    const double value = goesOn ? readDecimal(text) : whole;
    return value == 0 ? 0 : sign * value;
}

double leadingNumber(const QString& text)
{
    return leadingNumber(text.toUtf8().constData());
}

QString shortestText(double value)
{
    // Two digits short of a double's precision, which hides the noise of binary fractions.
    return QString::number(value, 'g', 15);
}

QString formatNumber(double value, QStringView pattern)
{
    const bool percent = pattern.endsWith(u'%');
    if (percent)
        pattern.chop(1);
    const qsizetype point = pattern.contains(u'.') ? pattern.indexOf(u'.') : pattern.size();
    const QStringView decimals = pattern.mid(point + 1);

    const QString plain = QString::number(qAbs(percent ? value * 100 : value), 'f', static_cast<int>(decimals.size()));
    QString whole = plain.section('.', 0, 0);
    QString fraction = plain.section('.', 1);
    while (fraction.size() > decimals.count(u'0') && fraction.endsWith('0'))
        fraction.chop(1);
    const bool negative = value < 0 && plain.toDouble() != 0;
    if (whole == "0" && !fraction.isEmpty())
        whole.clear();

    return (negative ? "-" : "") + whole.rightJustified(pattern.left(point).count(u'0'), '0') +
           (fraction.isEmpty() ? "" : "." + fraction) + (percent ? "%" : "");
}

}  // namespace lumivesta
