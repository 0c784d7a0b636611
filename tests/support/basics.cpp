#include "support/basics.h"

#include "core/notices.h"
#include "core/prefs.h"
#include "platform/clock.h"
#include "platform/files.h"

#include <QDataStream>
#include <QDir>
#include <QTest>
#include <cmath>
#include <fcntl.h>
#include <mutex>
#include <numbers>
#include <sys/resource.h>
#include <unistd.h>

namespace lumivesta {

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    return QTest::qWaitFor(condition, static_cast<int>(limit.count()));
}

::testing::AssertionResult eventuallyWhileRunning(QProcess& process, const std::function<bool()>& condition,
                                                  std::chrono::milliseconds limit)
{
    bool ended = false;
    if (eventually([&] { return condition() || (ended = process.state() == QProcess::NotRunning); }, limit) && !ended)
        return ::testing::AssertionSuccess();
    if (!ended)
        return ::testing::AssertionFailure() << "It did not happen in time";
    // What it did just before its end counts.
    if (condition())
        return ::testing::AssertionSuccess();
    const QString how = process.error() == QProcess::FailedToStart ? "could not start: " + process.errorString()
                        : process.exitStatus() == QProcess::CrashExit
                            ? "was ended by a signal"
                            : "ended with status " + QString::number(process.exitCode());
    return ::testing::AssertionFailure() << process.program().toStdString() << ' ' << how.toStdString()
                                         << ", having written: " << process.readAllStandardOutput().toStdString()
                                         << process.readAllStandardError().toStdString();
}

void runFor(std::chrono::milliseconds time)
{
    QTest::qWait(static_cast<int>(time.count()));
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(writeFileAtomically(path, bytes));
}

QByteArray fileBytes(const QString& path)
{
    return readFile(path).value_or(QByteArray());
}

QString stored(const char* xpath, const QString& document)
{
    Document onDisk;
    if (!onDisk.parse(fileBytes(prefs::dataPath(document))))
        return "(no readable " + document + ")";
    return QString::fromStdString(pugi::xpath_query(xpath).evaluate_string(onDisk.xml()));
}

QString makeTone(const QString& fileName, std::chrono::milliseconds length, double hertz)
{
    constexpr quint32 Rate = 44100;
    const auto samples = static_cast<quint32>(Rate * length.count() / 1000);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << 36 + 2 * samples;
    out.writeRawData("WAVEfmt ", 8);
    out << quint32{16} << quint16{1} << quint16{1} << Rate << 2 * Rate << quint16{2} << quint16{16};
    out.writeRawData("data", 4);
    out << 2 * samples;
    for (quint32 n = 0; n < samples; ++n)
        out << static_cast<qint16>(20000 * std::sin(2 * std::numbers::pi * hertz * n / Rate));

    QString path = QDir::home().filePath(fileName);
    putFile(path, bytes);
    return path;
}

MessageLog::MessageLog()
{
    connect(notices(), &Notices::messageDue, this, [this](const QString& text) { m_messages << text; });
}

namespace {

std::mutex WarningsLock;
QStringList Warnings;
QtMessageHandler PreviousHandler = nullptr;

void keepWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg) {
        const std::scoped_lock lock(WarningsLock);
        Warnings << text;
    }
    PreviousHandler(type, context, text);
}

}  // namespace

LogLines::LogLines()
{
    PreviousHandler = qInstallMessageHandler(keepWarning);
}

LogLines::~LogLines()
{
    qInstallMessageHandler(PreviousHandler);
}

std::vector<std::string> LogLines::take()
{
    const std::scoped_lock lock(WarningsLock);
    std::vector<std::string> lines;
    for (const QString& line : std::exchange(Warnings, {}))
        lines.push_back(line.toStdString());
    return lines;
}

NoDescriptorsLeft::NoDescriptorsLeft(int spare)
{
    // A lower limit spares opening the million descriptors that a system may allow.
    constexpr rlim_t Lower = 256;
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    m_limit = limit.rlim_cur;
    limit.rlim_cur = std::min(limit.rlim_cur, Lower);
    setrlimit(RLIMIT_NOFILE, &limit);
    for (int taken = 0; (taken = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        m_taken.push_back(taken);
    for (; spare > 0 && !m_taken.empty(); --spare) {
        close(m_taken.back());
        m_taken.pop_back();
    }
}

void NoDescriptorsLeft::release()
{
    for (const int taken : std::exchange(m_taken, {}))
        close(taken);
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = m_limit;
    setrlimit(RLIMIT_NOFILE, &limit);
}

TestClock::TestClock(QDateTime start) : now(std::move(start))
{
    Clock::replace([this] { return now; });
}

TestClock::~TestClock()
{
    Clock::replace({});
}

}  // namespace lumivesta
