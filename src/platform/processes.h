#pragma once

#include <QStringList>

class QProcess;

// Other programs get their arguments as a list, never through a shell.
namespace lumivesta {

/// Readies a process to run a program that has no input and whose output is discarded.
void prepareProcess(QProcess& process, const QString& program, const QStringList& arguments);

/// Kills the process if it is running, without waiting for it: the object, which nobody may use any more, is deleted
/// once the process has been reaped, or with the application. A process that hangs in the kernel would otherwise
/// hold up the main loop, as would deleting a running one.
void endProcess(QProcess* process);

/// Starts a program that goes on when this one quits, and says whether it has started.
[[nodiscard]] bool startDetached(const QString& program, const QStringList& arguments);

}  // namespace lumivesta
