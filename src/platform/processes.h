#pragma once

#include <QStringList>

class QProcess;

// Other programs get their arguments as a list, never through a shell.
namespace lumivesta {

/// Readies a process to run a program that has no input and whose output is discarded.
void prepareProcess(QProcess& process, const QString& program, const QStringList& arguments);

/// Kills the process if it is running.
void endProcess(QProcess& process);

/// Starts a program that goes on when this one quits, and says whether it has started.
[[nodiscard]] bool startDetached(const QString& program, const QStringList& arguments);

}  // namespace lumivesta
