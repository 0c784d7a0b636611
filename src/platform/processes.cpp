#include "platform/processes.h"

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

void endProcess(QProcess& process)
{
    process.kill();
    process.waitForFinished();
}

bool startDetached(const QString& program, const QStringList& arguments)
{
    QProcess process;
    prepareProcess(process, program, arguments);
    return process.startDetached();
}

}  // namespace lumivesta
