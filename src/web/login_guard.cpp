#include "web/login_guard.h"

#include "web/caller_group.h"

#include <algorithm>

namespace lumivesta {

namespace {

using std::chrono::microseconds;

/// The pause after the wrong secrets counted, once they have reached the limit: it doubles with each one.
microseconds pauseAfter(int wrong, int limit)
{
    if (wrong < limit)
        return {};
    // Shifting stops well before the longest pause could overflow.
    const int doublings = std::min(wrong - limit, 20);
    return std::min(LoginGuard::FirstPause * (1 << doublings), LoginGuard::LongestPause);
}

microseconds left(microseconds until, microseconds now)
{
    return std::max(until - now, microseconds{});
}

}  // namespace

microseconds LoginGuard::pauseLeft(const QString& address, microseconds now) const
{
    const auto caller = m_callers.constFind(callerGroup(address));
    const microseconds own = caller != m_callers.cend()         ? left(caller->pausedUntil, now)
                             : m_callers.size() < m_mostCallers ? microseconds{}
                                                                : left(firstPauseEnd(), now);
    return std::max(own, left(m_householdPausedUntil, now));
}

void LoginGuard::countWrong(const QString& address, microseconds now)
{
    const QString group = callerGroup(address);
    auto caller = m_callers.find(group);
    const bool waits = caller != m_callers.end() && caller->pausedUntil > now;
    if (!waits && m_householdPausedUntil > now)
        return;
    if (caller == m_callers.end()) {
        if (!makeRoom(now))
            return;
        caller = m_callers.insert(group, {.seen = m_seen.insert(m_seen.end(), group)});
    } else {
        m_seen.splice(m_seen.end(), m_seen, caller->seen);
    }
    caller->pausedUntil = std::max(caller->pausedUntil, now + pauseAfter(++caller->wrong, FreeTries));
    if (waits)
        return;

    m_householdForgottenAt = std::max(m_householdForgottenAt, now) + HouseholdForgetsOneIn;
    // Rounded up: the one just counted is remembered whole.
    const auto remembered = static_cast<int>((m_householdForgottenAt - now + HouseholdForgetsOneIn - microseconds{1}) /
                                             HouseholdForgetsOneIn);
    m_householdPausedUntil = now + pauseAfter(remembered, HouseholdAllowance);
}

bool LoginGuard::makeRoom(microseconds now)
{
    if (m_callers.size() < m_mostCallers)
        return true;
    const auto idle =
        std::ranges::find_if(m_seen, [&](const QString& group) { return m_callers.value(group).pausedUntil <= now; });
    if (idle == m_seen.end())
        return false;
    m_callers.remove(*idle);
    m_seen.erase(idle);
    return true;
}

microseconds LoginGuard::firstPauseEnd() const
{
    microseconds first = microseconds::max();
    for (const Caller& caller : m_callers)
        first = std::min(first, caller.pausedUntil);
    return first;
}

void LoginGuard::forget(const QString& address)
{
    const auto caller = m_callers.find(callerGroup(address));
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
