#pragma once

#include "support/basics.h"

#include <QDir>

namespace lumivesta {

/// A script at the head of the PATH that takes the place of an outside program, and notes how it is called.
class FakeProgram {
public:
    /// The script goes on with `thenRun` after it has noted its arguments.
    explicit FakeProgram(const QString& name, const QByteArray& thenRun = {})
        : path(QDir::home().filePath("my programs/" + name))
    {
        putFile(path, "#!/bin/sh\necho \"$(printf '%s\\t' \"$@\")\" >> \"$0.calls\"\n" + thenRun);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        qputenv("PATH", QFileInfo(path).path().toUtf8() + ':' + qgetenv("PATH"));
    }

    /// The arguments of each call so far.
    QList<QStringList> calls() const
    {
        QList<QStringList> result;
        for (const QString& line : QString(fileBytes(path + ".calls")).split("\t\n", Qt::SkipEmptyParts))
            result << line.split('\t');
        return result;
    }

    QStringList lastArguments() const
    {
        QStringList result;
        for (const QStringList& call : calls())
            result << call.last();
        return result;
    }

    const QString path;
};

}  // namespace lumivesta
