#pragma once

#include <algorithm>
#include <chrono>

namespace lumivesta {

/// Keeps the steps of a scenario on their nominal times, so that late ticks do not add up over a long show.
class StepPace {
public:
    /// The first step is due a period from now.
    StepPace(std::chrono::milliseconds period, std::chrono::microseconds now) : m_period(period), m_due(now + period) {}

    /// The wait from the step that plays now to the next. A delay is made up for at no more than twice the speed, and
    /// that of a long stall not at all: the lights must never race through the steps.
    std::chrono::milliseconds nextWait(std::chrono::microseconds now)
    {
        if (now - m_due > LongestDelayToMakeUp)
            m_due = now;
        m_due += m_period;
        return std::clamp(std::chrono::ceil<std::chrono::milliseconds>(m_due - now), m_period / 2, m_period);
    }

private:
    static constexpr std::chrono::milliseconds LongestDelayToMakeUp{500};

    std::chrono::milliseconds m_period;
    std::chrono::microseconds m_due;  // of the step that is to play
};

}  // namespace lumivesta
