#include "core/monthly_log.h"

#include "core/prefs.h"
#include "platform/files.h"

#include <QFile>

namespace lumivesta {

QString logsFolder()
{
    return prefs::dataPath("Logs");
}

QString monthlyLogFile(const QString& name, QDate day)
{
    return logsFolder() + '/' + day.toString(u"yyMM") + '_' + name + ".log";
}

void appendToMonthlyLog(const QString& name, QDate day, const QString& header, const QString& entry)
{
    QFile file(monthlyLogFile(name, day));
    if (makePrivateFolder(logsFolder()) && file.open(QIODevice::Append))
        file.write((file.size() == 0 ? QString(header + entry) : entry).toUtf8());
}

}  // namespace lumivesta
