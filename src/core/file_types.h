#pragma once

#include <QStringList>

/// The audio and video file types by which drop targets name the files that they accept.
namespace lumivesta::FileTypes1 {

/// Whether the file's extension belongs to one of the named types, without regard to case.
bool matches(const QString& fileName, const QStringList& typeNames);

/// The names of the types of a family, such as "audio" or "video".
QStringList typesOf(QStringView family);

QStringList songTypes();
QStringList movieTypes();

}  // namespace lumivesta::FileTypes1
