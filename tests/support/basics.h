#pragma once

#include "core/document.h"

#include <QDateTime>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <gmock/gmock.h>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << ::testing::PrintToString(bytes.toStdString());
}

namespace lumivesta {

using namespace std::chrono_literals;

/// Runs the main loop until the condition holds; false if it does not in time.
[[nodiscard]] bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s);

/// Runs the main loop until the condition holds, as eventually() does, but fails at once, with how the process ended
/// and what it wrote, once it has ended or could not start.
[[nodiscard]] ::testing::AssertionResult eventuallyWhileRunning(QProcess& process,
                                                                const std::function<bool()>& condition,
                                                                std::chrono::milliseconds limit = 10s);

/// Runs the main loop for a while, to show that something does not happen.
void runFor(std::chrono::milliseconds time = 100ms);

/// Writes a file and the folders above it.
void putFile(const QString& path, const QByteArray& bytes);
QByteArray fileBytes(const QString& path);

/// Evaluates an XPath expression, as text, on a document of the data folder as it is on the disk.
QString stored(const char* xpath, const QString& document = "Lumivesta_lights.xml");

/// Writes a WAV file with a sine tone into the home folder, and returns its path.
QString makeTone(const QString& fileName, std::chrono::milliseconds length, double hertz = 440);

/// Collects the messages for the user.
class MessageLog : QObject {
public:
    MessageLog();

    /// The messages since the last call.
    QStringList take() { return std::exchange(m_messages, {}); }

private:
    QStringList m_messages;
};

/// Collects the warnings of the program's log, from every thread, while it lives; they still reach the output.
class LogLines {
public:
    LogLines();
    ~LogLines();
    Q_DISABLE_COPY_MOVE(LogLines)

    /// The warnings since the last call.
    std::vector<std::string> take();
};

#if defined(__SANITIZE_ADDRESS__)
/// The sanitizers check a virtual call with a pipe of their own, and take a call for a fault when they get none; so a
/// test of what happens without descriptors cannot run under them.
#define SKIP_UNDER_THE_SANITIZERS() GTEST_SKIP() << "the sanitizers need descriptors of their own"
#else
#define SKIP_UNDER_THE_SANITIZERS() static_cast<void>(0)
#endif

/// Takes every descriptor that the program could still open but `spare`, as a flood of connections does, and gives
/// them back when it ends or is released.
class NoDescriptorsLeft {
public:
    explicit NoDescriptorsLeft(int spare = 0);
    ~NoDescriptorsLeft() { release(); }
    Q_DISABLE_COPY_MOVE(NoDescriptorsLeft)

    void release();
    /// How many it took.
    int taken() const { return int(m_taken.size()); }

private:
    std::vector<int> m_taken;
    std::uint64_t m_limit = 0;
};

/// Stops the program's clock at a time that the test can then move.
class TestClock {
public:
    explicit TestClock(QDateTime start);
    ~TestClock();
    Q_DISABLE_COPY_MOVE(TestClock)

    QDateTime now;
};

}  // namespace lumivesta
