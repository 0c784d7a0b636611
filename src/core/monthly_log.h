#pragma once

#include <QDate>
#include <QString>

namespace lumivesta {

/// The folder of all logs. It exists from the first entry on.
QString logsFolder();

/// The file of a log for the month of that day: "2612_schedule.log" for the name "schedule".
QString monthlyLogFile(const QString& name, QDate day);

/// Appends the entry as it is, after the header if the month's file is new; both bring their own line breaks.
/// An entry that cannot be written is dropped, since no log is worth disturbing what it records.
void appendToMonthlyLog(const QString& name, QDate day, const QString& header, const QString& entry);

}  // namespace lumivesta
