#include "core/file_types.h"

#include <algorithm>

namespace lumivesta::FileTypes1 {

namespace {

struct FileType {
    const char* name;
    const char* extensions;  ///< none: any file
};

constexpr FileType Types[] = {
    {"audio/mp3", ".mp3;.swa"},
    {"audio/m4p", ".m4p"},
    {"audio/m4a", ".m4a"},
    {"audio/mp4", ".mp4"},
    {"audio/aiff", ".aiff;.aif;.aifc;.cdda"},
    {"audio/AMR", ".AMR"},
    {"audio/wav", ".wav;.bwf"},
    {"special/any", ""},
    {"video/mpeg", ".mpe;.mpeg;.mpg;.m1s;.m1v;.m1a;.m75;.m15;.mp2;.mpm;.mpv;.mpa"},
    {"video/quicktime", ".moov;.mov;.qt;.mqv"},
    {"video/mp4", ".mp4;.m4v"},
    {"video/3gpp", ".3gp;.3gpp"},
    {"video/3gpp2", ".3g2;.3gp2"},
    {"video/x-dv", ".dv;.dif"},
};

}  // namespace

bool matches(const QString& fileName, const QStringList& typeNames)
{
    const auto fits = [&](const QString& extension) { return fileName.endsWith(extension, Qt::CaseInsensitive); };
    return std::ranges::any_of(Types, [&](const FileType& type) {
        return typeNames.contains(QString(type.name), Qt::CaseInsensitive) &&
               std::ranges::any_of(QString(type.extensions).split(';'), fits);
    });
}

QStringList typesOf(QStringView family)
{
    const QString prefix = family.toString() + '/';
    QStringList names;
    for (const FileType& type : Types) {
        if (QString(type.name).startsWith(prefix))
            names << type.name;
    }
    return names;
}

QStringList songTypes()
{
    return {"audio/mp3", "audio/mp4", "audio/m4a", "audio/m4p", "audio/aiff", "audio/wav", "audio/amr"};
}

QStringList movieTypes()
{
    return {"video/mp4", "video/quicktime"};
}

}  // namespace lumivesta::FileTypes1
