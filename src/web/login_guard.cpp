#include "web/login_guard.h"

#include "web/caller_group.h"

#include <QSet>
#include <algorithm>

namespace lumivesta {

namespace {

using std::chrono::microseconds;

/// How often a pause doubles from the first to the longest.
constexpr int doublingsToLongest()
{
    int doublings = 0;
    while (LoginGuard::FirstPause * (1 << doublings) < LoginGuard::LongestPause)
        ++doublings;
    return doublings;
}

constexpr int DoublingsToLongest = doublingsToLongest();
constexpr int MostWrongOfACaller = LoginGuard::FreeTries + DoublingsToLongest;
constexpr int MostWrongOfTheHouse = LoginGuard::HouseholdAllowance + DoublingsToLongest;

/// The pause after the wrong secrets counted, once they have reached the limit: it doubles with each one.
microseconds pauseAfter(int wrong, int limit)
{
    if (wrong < limit)
        return {};
    return std::min(LoginGuard::FirstPause * (1 << std::min(wrong - limit, DoublingsToLongest)),
                    LoginGuard::LongestPause);
}

microseconds left(microseconds until, microseconds now)
{
    return std::max(until - now, microseconds{});
}

/// "2 hours 5 minutes", "40 minutes", "1 second".
QString spoken(microseconds span)
{
    const auto count = [](qint64 n, const char* unit) { return QString::number(n) + ' ' + unit + (n == 1 ? "" : "s"); };
    const qint64 minutes = std::chrono::round<std::chrono::minutes>(span).count();
    if (minutes == 0)
        return count(std::max<qint64>(std::chrono::round<std::chrono::seconds>(span).count(), 1), "second");
    if (minutes < 60)
        return count(minutes, "minute");
    return count(minutes / 60, "hour") + (minutes % 60 == 0 ? "" : " " + count(minutes % 60, "minute"));
}

}  // namespace

int LoginGuard::FadingCount::add(microseconds now, microseconds forgetsOneIn, int most)
{
    const microseconds lead = std::min(left(forgottenAt, now) + forgetsOneIn, forgetsOneIn * most);
    forgottenAt = now + lead;
    // Rounded up: the one just added is remembered whole.
    return static_cast<int>((lead + forgetsOneIn - microseconds{1}) / forgetsOneIn);
}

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
    settle(now);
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
    const int wrong = caller->wrong.add(now, CallerForgetsOneIn, MostWrongOfACaller);
    caller->pausedUntil = std::max(caller->pausedUntil, now + pauseAfter(wrong, FreeTries));
    if (!waits)
        countForHousehold(group, now);
}

void LoginGuard::countForHousehold(const QString& group, microseconds now)
{
    const int remembered = m_household.add(now, HouseholdForgetsOneIn, MostWrongOfTheHouse);
    const microseconds pause = pauseAfter(remembered, HouseholdAllowance);
    m_householdPausedUntil = now + pause;
    m_latestCounted[m_counted++ % HouseholdAllowance] = group;
    if (pause > microseconds{} && !m_slowingDown) {
        m_slowingDown = SlowingDown{.since = now};
        QSet<QString> callers(m_latestCounted.begin(), m_latestCounted.end());
        callers.remove({});
        qWarning("Wrong secrets are slowing fresh logins to the remote down, after %d from %lld addresses: for a while "
                 "after each one more (%s now, doubling up to %s), a phone that logs in afresh gets the login form "
                 "back. Phones logged in already, movie links and cameras go on as usual.",
                 remembered, static_cast<long long>(callers.size()), qPrintable(spoken(pause)),
                 qPrintable(spoken(LongestPause)));
    }
    if (pause > microseconds{}) {
        ++m_slowingDown->pauses;
        m_slowingDown->paused += pause;
    }
    if (m_slowingDown && m_wake)
        m_wake(slowingDownEnds());
}

microseconds LoginGuard::slowingDownEnds() const
{
    // Then the house's pause is over, and its count has come down to where the margin more would bring it to one
    // below its allowance at most.
    return std::max(m_householdPausedUntil,
                    m_household.forgottenAt - HouseholdForgetsOneIn * (HouseholdAllowance - 1 - QuietMargin));
}

void LoginGuard::settle(microseconds now)
{
    if (!m_slowingDown)
        return;
    const microseconds ends = slowingDownEnds();
    if (now < ends) {
        // Woken early.
        if (m_wake)
            m_wake(ends);
        return;
    }
    const SlowingDown slowed = *std::exchange(m_slowingDown, std::nullopt);
    // How many more bring the count, as it stands now, to the allowance: the last of them holds a fresh login back.
    // Woken late, the count has come further down, and it takes more.
    const microseconds belowAllowance =
        HouseholdForgetsOneIn * (HouseholdAllowance - 1) - left(m_household.forgottenAt, now);
    const auto holdingOneBack = static_cast<long long>(belowAllowance / HouseholdForgetsOneIn) + 1;
    qWarning(
        "Wrong secrets no longer slow fresh logins to the remote down: it would take %lld more to do so again. For "
        "%s they held them back %s, %s in all.",
        holdingOneBack, qPrintable(spoken(ends - slowed.since)),
        qPrintable(slowed.pauses == 1 ? QString("once") : QString::number(slowed.pauses) + " times"),
        qPrintable(spoken(slowed.paused)));
}

void LoginGuard::whenSlowingDownEnds(std::function<void(microseconds)> wake)
{
    m_wake = std::move(wake);
    if (m_slowingDown && m_wake)
        m_wake(slowingDownEnds());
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

LoginGuard& loginGuard()
{
    static LoginGuard guard;
    return guard;
}

}  // namespace lumivesta
