#include "core/texts.h"

#include "platform/clock.h"

namespace lumivesta {

QString toShellPath(const QString& path)
{
    QString result;
    for (const QChar c : path) {
        if (c.unicode() < 128 && !c.isLetterOrNumber() && !QStringView(u"/._-+,:@%").contains(c))
            result += '\\';
        result += c;
    }
    return result;
}

QString fromShellPath(const QString& shellPath)
{
    QString result;
    for (qsizetype i = 0; i < shellPath.size(); ++i) {
        if (shellPath[i] == '\\' && i + 1 < shellPath.size())
            ++i;
        result += shellPath[i];
    }
    return result;
}

QString getDateStr(const QDateTime& time)
{
    return time.toString(u"yyyyMMddHHmmss");
}

QString unusedTimeId(const std::function<QString(const QDateTime&)>& format,
                     const std::function<bool(const QString&)>& isTaken)
{
    QDateTime time = Clock::now();
    while (isTaken(format(time)))
        time = time.addSecs(1);
    return format(time);
}

}  // namespace lumivesta
