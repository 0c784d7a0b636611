#include "core/file_names.h"

#include "core/notices.h"
#include "core/xml.h"

#include <QDir>
#include <QFileInfo>

namespace lumivesta {

bool canKeepPath(const QString& path, PathHeld held)
{
    if (held == PathHeld::AsText && !isStorable(path))
        return false;
    // A name can hold U+FFFD itself; then the path still leads to the file.
    return !path.contains(QChar::ReplacementCharacter) || QFileInfo::exists(path);
}

void refusePath(const QString& path)
{
    QString shown = QDir::toNativeSeparators(path);
    for (QChar& c : shown) {
        if (c < u' ')
            c = QChar::ReplacementCharacter;
    }
    showMessage("Lumivesta can not keep the name of " + shown + ", so it was not added. Rename the file, then add it " +
                "again.");
}

}  // namespace lumivesta
