#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QProcess;
class QUrl;

// Other programs get their arguments as a list, never through a shell.
namespace lumivesta {

/// Readies a process to run a program that has no input and whose output is discarded.
void prepareProcess(QProcess& process, const QString& program, const QStringList& arguments);

/// Lets the programs that the process runs inherit its three streams and no other descriptor of this program.
void inheritStreamsOnly(QProcess& process);

/// Why the process's program failed to start. QProcess can fail before it forks, for want of descriptors for its pipes,
/// and its own text then names whatever a later call left in errno ("No such file or directory").
/// Ask from a handler of errorOccurred, which runs inside QProcess::start() for such a failure: the caller of start()
/// must then touch nothing that the handler may have ended.
QString whyNotStarted(const QProcess& process);

/// Kills the process if it is running, without waiting for it: the object, which nobody may use any more, is deleted
/// once the process has been reaped, or with the application. A process that hangs in the kernel would otherwise
/// hold up the main loop, as would deleting a running one.
void endProcess(QProcess* process);

/// Starts a program that goes on when this one quits, and whose files are its user's alone, whatever the umask. It runs
/// in a session of its own, with its streams on /dev/null, no other descriptor of this program, and the signals as a
/// new program expects them.
/// Returns why it did not start, or nothing. Should it end with an error while `owner` lives, `failed` is told how
/// ("exit status 2", "signal 9: Killed") from the main loop.
[[nodiscard]] std::optional<QString> startDetached(const QString& program, const QStringList& arguments, QObject* owner,
                                                   std::function<void(const QString& how)> failed);

/// The descriptor under which a program that startDetachedWithFile() starts finds the file that it is handed.
constexpr int HandedDescriptor = 3;

/// Starts a program as startDetached() does, which also holds `file` as HandedDescriptor (its "/dev/fd/3"), and no
/// other descriptor of this program beside its streams. A program that is to write a file is handed one that this
/// program has made, rather than a name that others could have made lead elsewhere by the time it is opened.
[[nodiscard]] std::optional<QString> startDetachedWithFile(int file, const QString& program,
                                                           const QStringList& arguments, QObject* owner,
                                                           std::function<void(const QString& how)> failed);

/// While it lives, the web pages and folders that the program opens with QDesktopServices::openUrl open in xdg-open,
/// started as startDetached() starts a program, so that a browser that stays open for weeks holds no descriptor of
/// this program; but under the user's umask, as a browser's downloads are the user's files. Without xdg-open, Qt
/// opens them its own way; when xdg-open cannot be started, the log says so and nothing opens.
class UrlOpener : public QObject {
    Q_OBJECT

public:
    UrlOpener();
    ~UrlOpener() override;
    Q_DISABLE_COPY_MOVE(UrlOpener)

private:
    static constexpr const char* Schemes[] = {"http", "https", "file"};

    Q_INVOKABLE void open(const QUrl& url);
};

}  // namespace lumivesta
