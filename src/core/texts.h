#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace lumivesta {

/// Equality as it holds for ids, MACs, addresses and types: without regard to case.
inline bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// A path with a backslash before every character that means something to a shell, as the documents store paths.
QString toShellPath(const QString& path);
QString fromShellPath(const QString& shellPath);

/// The local date and time as 14 digits, from the year down to the second.
QString getDateStr(const QDateTime& time);

/// An id made from the current time. While `isTaken` says so, the time moves on by a second.
QString unusedTimeId(const std::function<QString(const QDateTime&)>& format,
                     const std::function<bool(const QString&)>& isTaken);

}  // namespace lumivesta
