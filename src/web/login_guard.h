#pragma once

#include <QHash>
#include <QString>
#include <chrono>
#include <list>

namespace lumivesta {

/// Keeps callers from finding a secret by trying. It never waits itself: a caller is only told to wait, by an answer
/// like that to a wrong secret, and its secret is not compared meanwhile.
///
/// Each caller (an IPv4 address, or an IPv6 /64) may offer five wrong secrets in a row; then it waits for a pause that
/// starts at a second and doubles with each one that it offers all the same, up to 15 minutes.
///
/// Many callers together are held by the household's count of wrong secrets compared. Past its allowance, every
/// comparison makes the whole house wait, with the same doubling. The count forgets one wrong secret every five
/// minutes: three times as fast as one caller can feed it once its own pauses have grown to 15 minutes, so that one
/// caller alone never makes the others wait, and slowly enough that the 10,000 four-digit codes take 34 days however
/// many addresses try them. A secret that a pause refused was not compared, tells nothing, and is not counted for the
/// house.
class LoginGuard {
public:
    static constexpr int FreeTries = 5;
    static constexpr int HouseholdAllowance = 30;
    static constexpr std::chrono::microseconds HouseholdForgetsOneIn = std::chrono::minutes(5);
    static constexpr std::chrono::microseconds FirstPause = std::chrono::seconds(1);
    static constexpr std::chrono::microseconds LongestPause = std::chrono::minutes(15);

    /// A flood of addresses costs no more memory than that. A new caller takes the place of the least recently seen
    /// one that does not wait; while every caller in the table waits, a new one waits too, until a pause ends.
    explicit LoginGuard(qsizetype mostCallers = 4096) : m_mostCallers(mostCallers) {}

    /// How long the caller at the address must still wait before its secret is compared, for its own pause or the
    /// household's; zero when it may offer one now.
    std::chrono::microseconds pauseLeft(const QString& address, std::chrono::microseconds now) const;

    /// Counts a wrong secret from the address: compared, unless a pause refused it at that moment.
    void countWrong(const QString& address, std::chrono::microseconds now);
    /// After a right secret, the caller starts again from nothing.
    void forget(const QString& address);

    qsizetype size() const { return m_callers.size(); }

private:
    struct Caller {
        int wrong = 0;
        std::chrono::microseconds pausedUntil{};
        std::list<QString>::iterator seen;
    };

    /// Makes room for a new caller in place of one that does not wait; false while every one waits.
    bool makeRoom(std::chrono::microseconds now);
    std::chrono::microseconds firstPauseEnd() const;

    qsizetype m_mostCallers;
    QHash<QString, Caller> m_callers;  // only those with a wrong secret since their last right one
    std::list<QString> m_seen;         // the least recently seen first
    // When the household's count will have forgotten every wrong secret: one more moves it on by a step.
    std::chrono::microseconds m_householdForgottenAt{};
    std::chrono::microseconds m_householdPausedUntil{};
};

/// The one guard of both logins.
LoginGuard& loginGuard();

}  // namespace lumivesta
