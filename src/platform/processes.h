#pragma once

#include <QStringList>
#include <functional>
#include <optional>

class QObject;
class QProcess;

// Other programs get their arguments as a list, never through a shell.
namespace lumivesta {

/// Readies a process to run a program that has no input and whose output is discarded.
void prepareProcess(QProcess& process, const QString& program, const QStringList& arguments);

/// Lets the programs that the process runs inherit its three streams and no other descriptor of this program.
void inheritStreamsOnly(QProcess& process);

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

}  // namespace lumivesta
