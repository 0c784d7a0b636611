#include "platform/clock.h"

namespace lumivesta::Clock {

namespace {
std::function<QDateTime()> replacement;
}

QDateTime now()
{
    return replacement ? replacement() : QDateTime::currentDateTime();
}

std::chrono::microseconds monotonic()
{
    using namespace std::chrono;
    if (replacement)
        return milliseconds(replacement().toMSecsSinceEpoch());
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch());
}

void replace(std::function<QDateTime()> source)
{
    replacement = std::move(source);
}

}  // namespace lumivesta::Clock
