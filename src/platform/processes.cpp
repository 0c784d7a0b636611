#include "platform/processes.h"

#include "fetch/address_in_log.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumivesta {

namespace {

/// How a program ended, unless it ended well.
std::optional<QString> failureOf(int status)
{
    if (WIFSIGNALED(status))
        return "signal " + QString::number(WTERMSIG(status)) + ": " + strsignal(WTERMSIG(status));
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return "exit status " + QString::number(WEXITSTATUS(status));
    return std::nullopt;
}

/// The highest descriptor number that this program can hold, plus one; read before a fork, as the child may make
/// system calls only.
int descriptorLimit()
{
    // Past that, a loop over every number would take seconds.
    constexpr rlim_t Largest = 1 << 20;
    rlimit limit{};
    return static_cast<int>(getrlimit(RLIMIT_NOFILE, &limit) == 0 ? std::min(limit.rlim_cur, Largest) : Largest);
}

/// Run in a child between fork and exec. Libraries open descriptors without O_CLOEXEC (the sound server's memfd,
/// libcurl's socket pair, a mail connection under way), and a program that outlives this one would hold them for
/// as long as it runs. They are marked rather than closed, so that the pipe that reports a failed exec to the
/// parent, ours or QProcess's, stays open until the exec.
void closeAllButStreamsOnExec(int limit)
{
    if (close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    // A kernel older than 5.11.
    for (int descriptor = STDERR_FILENO + 1; descriptor < limit; ++descriptor)
        fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

/// Reaps a child once it ends, and tells its owner of a failure. It lives with the application, not the owner, so
/// that no child is left unreaped.
class ExitWatch : public QObject {
public:
    ExitWatch(pid_t child, QObject* owner, std::function<void(const QString&)> failed)
        : QObject(QCoreApplication::instance()), m_child(child), m_owner(owner), m_failed(std::move(failed)),
          m_descriptor(static_cast<int>(syscall(SYS_pidfd_open, child, 0)))
    {
        if (m_descriptor.number >= 0) {
            m_exit.emplace(m_descriptor.number, QSocketNotifier::Read);
            connect(&*m_exit, &QSocketNotifier::activated, this, &ExitWatch::reap);
        } else {
            // A kernel without process descriptors is asked once a second.
            auto* poll = new QTimer(this);
            poll->callOnTimeout(this, &ExitWatch::reap);
            poll->start(std::chrono::seconds(1));
        }
    }

    Q_DISABLE_COPY_MOVE(ExitWatch)
    ~ExitWatch() override = default;

private:
    struct Descriptor {
        int number;
        Q_DISABLE_COPY_MOVE(Descriptor)
        explicit Descriptor(int number) : number(number) {}
        ~Descriptor()
        {
            if (number >= 0)
                close(number);
        }
    };

    void reap()
    {
        int status = 0;
        const pid_t reaped = m_reaped ? 0 : waitpid(m_child, &status, WNOHANG);
        if (reaped == 0)
            return;
        m_reaped = true;
        if (const auto failure = failureOf(status); reaped == m_child && failure && m_owner)
            m_failed(*failure);
        deleteLater();
    }

    pid_t m_child;
    QPointer<QObject> m_owner;
    std::function<void(const QString&)> m_failed;
    Descriptor m_descriptor;
    std::optional<QSocketNotifier> m_exit;  // after the descriptor, so that it goes before the descriptor is closed
    bool m_reaped = false;
};

}  // namespace

void prepareProcess(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    inheritStreamsOnly(process);
}

void inheritStreamsOnly(QProcess& process)
{
    process.setChildProcessModifier([limit = descriptorLimit()] { closeAllButStreamsOnExec(limit); });
}

QString whyNotStarted(const QProcess& process)
{
    // The child's own report of a failed exec is right.
    QString told = process.errorString();
    if (told.startsWith("execvp: "))
        return told.mid(int(std::strlen("execvp: ")));
    // Otherwise the start failed in this process, which is still as it was then.
    const int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe < 0)
        return strerror(errno);
    close(probe);
    return told;
}

void endProcess(QProcess* process)
{
    process->disconnect();
    process->setParent(QCoreApplication::instance());
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    QObject::connect(process, &QProcess::stateChanged, process, [process](QProcess::ProcessState state) {
        if (state == QProcess::NotRunning)
            process->deleteLater();
    });
    process->kill();
}

namespace {

/// Starts a program that goes on when this one quits, as startDetached() describes. The files that it makes take
/// `fileMask` as their umask, or this program's umask when there is none. A `handed` descriptor that is not -1 it
/// holds as HandedDescriptor.
std::optional<QString> startOnItsOwn(const QString& program, const QStringList& arguments, QObject* owner,
                                     std::function<void(const QString& how)> failed, std::optional<mode_t> fileMask,
                                     int handed = -1)
{
    // All that the child needs is made before it exists: between fork and exec it may only make system calls.
    QByteArrayList words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words << QFile::encodeName(argument);
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int limit = descriptorLimit();
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    int report[2] = {-1, -1};  // of a failed exec, which closes it when it succeeds
    if (nothing < 0 || pipe2(report, O_CLOEXEC) != 0) {
        const int error = errno;
        if (nothing >= 0)
            close(nothing);
        return strerror(error);
    }

    const pid_t child = fork();
    if (child == 0) {
        const auto fail = [&report] {
            const int error = errno;
            std::ignore = write(report[1], &error, sizeof error);
            _exit(127);
        };
        // The end that the parent reads is of no use here, and near the limit its number may be the only one free
        // for the handed file to move to.
        close(report[0]);
        // Out of the way of the streams and of the number that the handed file is to have, whatever numbers this
        // program gave them.
        if (handed >= 0) {
            handed = fcntl(handed, F_DUPFD_CLOEXEC, HandedDescriptor + 1);
            const int reporting =
                report[1] == HandedDescriptor ? fcntl(report[1], F_DUPFD_CLOEXEC, HandedDescriptor + 1) : report[1];
            if (handed < 0 || reporting < 0)
                fail();
            report[1] = reporting;
        }
        if (fileMask)
            umask(*fileMask);
        // A session of its own, so that neither a closing terminal nor its Ctrl+C ends it.
        setsid();
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigaction(SIGPIPE, &fallback, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            dup2(nothing, stream);
        closeAllButStreamsOnExec(limit);
        // A descriptor that dup2 makes is left open across the exec.
        if (handed >= 0 && dup2(handed, HandedDescriptor) < 0)
            fail();
        execv(argv[0], argv.data());
        const int error = errno;
        std::ignore = write(report[1], &error, sizeof error);
        _exit(127);
    }
    const int forkError = errno;
    close(nothing);
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return strerror(forkError);
    }
    // The wait is for the exec alone, as with any program that is started.
    int execError = 0;
    ssize_t size = 0;
    do
        size = read(report[0], &execError, sizeof execError);
    while (size < 0 && errno == EINTR);
    close(report[0]);
    if (size > 0) {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        return strerror(execError);
    }
    new ExitWatch(child, owner, std::move(failed));
    return std::nullopt;
}

}  // namespace

std::optional<QString> startDetached(const QString& program, const QStringList& arguments, QObject* owner,
                                     std::function<void(const QString& how)> failed)
{
    // Files that the program makes are closed to others from the first byte, whatever this program's umask.
    return startOnItsOwn(program, arguments, owner, std::move(failed), S_IRWXG | S_IRWXO);
}

std::optional<QString> startDetachedWithFile(int file, const QString& program, const QStringList& arguments,
                                             QObject* owner, std::function<void(const QString& how)> failed)
{
    return startOnItsOwn(program, arguments, owner, std::move(failed), S_IRWXG | S_IRWXO, file);
}

UrlOpener::UrlOpener()
{
    for (const char* scheme : Schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlOpener::~UrlOpener()
{
    for (const char* scheme : Schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void UrlOpener::open(const QUrl& url)
{
    const QString program = QStandardPaths::findExecutable("xdg-open");
    if (program.isEmpty()) {
        // Qt calls no handler from within one, so this reaches the desktop's own way of opening an address.
        QDesktopServices::openUrl(url);
        return;
    }
    // Not Qt's way once xdg-open fails to start: that way starts xdg-open too, with every descriptor of this program.
    // A folder or file of this computer, such as the recordings, goes by its path.
    const QString shown = url.isLocalFile()             ? url.toLocalFile()
                          : addressInLog(url).isEmpty() ? "an address without a host"
                                                        : addressInLog(url);
    const auto failure = startOnItsOwn(
        program, {QString::fromLatin1(url.toEncoded())}, this,
        [shown](const QString& how) { qWarning("xdg-open ended with %s on %s", qPrintable(how), qPrintable(shown)); },
        std::nullopt);
    if (failure)
        qWarning("xdg-open could not be started to open %s: %s", qPrintable(shown), qPrintable(*failure));
}

}  // namespace lumivesta
