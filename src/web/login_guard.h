#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <chrono>
#include <functional>
#include <list>
#include <optional>

namespace lumivesta {

/// Keeps callers from finding a secret by trying. It never waits itself: a caller is only told to wait, by an answer
/// like that to a wrong secret, and its secret is not compared meanwhile.
///
/// Each caller (an IPv4 address, or an IPv6 /64) may offer five wrong secrets in a row; then it waits for a pause that
/// starts at a second and doubles with each one that it offers all the same, up to 15 minutes. Its count forgets one
/// wrong secret a quarter of an hour, so that someone who mistypes now and then is never held, and a right secret
/// takes nothing off it: knowing the web password gives no new tries at the alarm code.
///
/// Many callers together are held by the household's count of wrong secrets compared. Past its allowance, every
/// comparison makes the whole house wait, with the same doubling. The count forgets one wrong secret every five
/// minutes: three times as fast as one caller can feed it once its own count has reached its longest pause, so that
/// one caller alone never makes the others wait, and slowly enough that the 10,000 four-digit codes take 34 days
/// however many addresses try them. A secret that a pause refused was not compared, tells nothing, and is not counted
/// for the house.
///
/// While the house is past its allowance, wrong secrets slow fresh logins down: a phone that logs in afresh is held
/// back for a pause after each one more, and compared at once between them. The log says so once as a fresh login is
/// first held back, and once the attack is over, with how often and how long they were held meanwhile: a pair for each
/// attack, however it is paced. It is over once QuietMargin wrong secrets more would hold none back, and the line
/// names the number that would, as the count stands when it is written; since an intruder who paced himself to the
/// moment when one more would hold none back, and then sent two, would otherwise have the log say so twice for every
/// two.
///
/// Both counts stop where the longest pause begins: more would change no pause, and would only take longer to forget.
class LoginGuard {
public:
    static constexpr int FreeTries = 5;
    static constexpr int HouseholdAllowance = 30;
    static constexpr std::chrono::microseconds HouseholdForgetsOneIn = std::chrono::minutes(5);
    static constexpr std::chrono::microseconds CallerForgetsOneIn = std::chrono::minutes(15);
    static constexpr std::chrono::microseconds FirstPause = std::chrono::seconds(1);
    static constexpr std::chrono::microseconds LongestPause = std::chrono::minutes(15);
    static constexpr int QuietMargin = HouseholdAllowance / 2;

    /// A flood of addresses costs no more memory than that. A new caller takes the place of the least recently seen
    /// one that does not wait; while every caller in the table waits, a new one waits too, until a pause ends.
    explicit LoginGuard(qsizetype mostCallers = 4096) : m_mostCallers(mostCallers) {}

    /// How long the caller at the address must still wait before its secret is compared, for its own pause or the
    /// household's; zero when it may offer one now.
    std::chrono::microseconds pauseLeft(const QString& address, std::chrono::microseconds now) const;

    /// Counts a wrong secret from the address: compared, unless a pause refused it at that moment.
    void countWrong(const QString& address, std::chrono::microseconds now);

    /// Says in the log that wrong secrets no longer slow fresh logins down, once the house's pause is over and
    /// QuietMargin wrong secrets more would not make it wait, with how many more would.
    void settle(std::chrono::microseconds now);
    /// While wrong secrets slow fresh logins down, the guard tells `wake` when they will stop doing so unless another
    /// comes, so that its owner can call `settle()` then. An empty function tells nobody.
    void whenSlowingDownEnds(std::function<void(std::chrono::microseconds)> wake);

    qsizetype size() const { return m_callers.size(); }

private:
    /// A count that forgets one every so often, up to a most: kept as the moment at which it will have forgotten
    /// every one, so that forgetting costs nothing.
    struct FadingCount {
        std::chrono::microseconds forgottenAt{};

        /// Adds one and returns the count, which remembers the one just added whole.
        int add(std::chrono::microseconds now, std::chrono::microseconds forgetsOneIn, int most);
    };

    struct Caller {
        FadingCount wrong;
        std::chrono::microseconds pausedUntil{};
        std::list<QString>::iterator seen;
    };

    /// Makes room for a new caller in place of one that does not wait; false while every one waits.
    bool makeRoom(std::chrono::microseconds now);
    std::chrono::microseconds firstPauseEnd() const;
    void countForHousehold(const QString& group, std::chrono::microseconds now);
    std::chrono::microseconds slowingDownEnds() const;

    qsizetype m_mostCallers;
    QHash<QString, Caller> m_callers;  // those with a wrong secret, until a new caller needs the place
    std::list<QString> m_seen;         // the least recently seen first
    FadingCount m_household;
    std::chrono::microseconds m_householdPausedUntil{};

    // While wrong secrets slow fresh logins down: since when, how often the house has held them back since, and for
    // how long in all. The house's pauses never overlap, since a wrong secret is not counted for it during one.
    struct SlowingDown {
        std::chrono::microseconds since;
        int pauses = 0;
        std::chrono::microseconds paused{};
    };
    std::optional<SlowingDown> m_slowingDown;
    // The callers of the latest wrong secrets that the house counted, for the log: as many as its allowance.
    std::array<QString, HouseholdAllowance> m_latestCounted;
    qsizetype m_counted = 0;
    std::function<void(std::chrono::microseconds)> m_wake;
};

/// The one guard of both logins.
LoginGuard& loginGuard();

}  // namespace lumivesta
