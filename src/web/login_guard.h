#pragma once

#include <QHash>
#include <QString>
#include <chrono>
#include <list>

namespace lumivesta {

/// Keeps a caller from finding a secret by trying: after five wrong ones in a row, its address may not offer another
/// for a pause that starts at a second and doubles with each one that it offers all the same, up to 15 minutes. It
/// never waits itself: a caller is only told to wait, by an answer like that to a wrong secret.
class LoginGuard {
public:
    static constexpr int FreeTries = 5;
    static constexpr std::chrono::microseconds FirstPause = std::chrono::seconds(1);
    static constexpr std::chrono::microseconds LongestPause = std::chrono::minutes(15);

    /// A flood of addresses costs no more memory than that: the least recently seen goes first.
    explicit LoginGuard(qsizetype mostCallers = 4096) : m_mostCallers(mostCallers) {}

    /// How long the address must still wait before its secret is looked at; zero when it may offer one now.
    std::chrono::microseconds pauseLeft(const QString& address, std::chrono::microseconds now) const;

    void countWrong(const QString& address, std::chrono::microseconds now);
    void forget(const QString& address);

    qsizetype size() const { return m_callers.size(); }

private:
    struct Caller {
        int wrong = 0;
        std::chrono::microseconds pausedUntil{};
        std::list<QString>::iterator seen;
    };

    qsizetype m_mostCallers;
    QHash<QString, Caller> m_callers;  // only those with a wrong secret since their last right one
    std::list<QString> m_seen;         // the least recently seen first
};

/// The one guard of both logins.
LoginGuard& loginGuard();

}  // namespace lumivesta
