#include "web/login_guard.h"

#include <algorithm>

namespace lumivesta {

std::chrono::microseconds LoginGuard::pauseLeft(const QString& address, std::chrono::microseconds now) const
{
    const auto caller = m_callers.constFind(address);
    if (caller == m_callers.cend())
        return {};
    return std::max(caller->pausedUntil - now, std::chrono::microseconds{});
}

void LoginGuard::countWrong(const QString& address, std::chrono::microseconds now)
{
    auto caller = m_callers.find(address);
    if (caller == m_callers.end()) {
        if (m_callers.size() >= m_mostCallers) {
            m_callers.remove(m_seen.front());
            m_seen.pop_front();
        }
        caller = m_callers.insert(address, {.seen = m_seen.insert(m_seen.end(), address)});
    } else {
        m_seen.splice(m_seen.end(), m_seen, caller->seen);
    }
    if (++caller->wrong < FreeTries)
        return;
    // Shifting stops well before the longest pause could overflow.
    const int doublings = std::min(caller->wrong - FreeTries, 20);
    caller->pausedUntil = now + std::min(FirstPause * (1 << doublings), LongestPause);
}

void LoginGuard::forget(const QString& address)
{
    const auto caller = m_callers.find(address);
    if (caller == m_callers.end())
        return;
    m_seen.erase(caller->seen);
    m_callers.erase(caller);
}

LoginGuard& loginGuard()
{
    static LoginGuard guard;
    return guard;
}

}  // namespace lumivesta
