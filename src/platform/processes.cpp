#include "platform/processes.h"

#include <QCoreApplication>
#include <QProcess>

namespace lumivesta {

void prepareProcess(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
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

bool startDetached(const QString& program, const QStringList& arguments)
{
    QProcess process;
    prepareProcess(process, program, arguments);
    return process.startDetached();
}

}  // namespace lumivesta
