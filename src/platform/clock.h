#pragma once

#include <QDateTime>
#include <chrono>
#include <functional>

namespace lumivesta::Clock {

/// The local date and time.
QDateTime now();

/// Time that never jumps, for measuring waits and hold-offs.
std::chrono::microseconds monotonic();

/// Lets a test decide what time it is; both clocks then follow the source. An empty source restores the real clocks.
void replace(std::function<QDateTime()> source);

}  // namespace lumivesta::Clock
