#include "platform/backend.h"

#include "platform/files.h"

#include <QLibrary>

namespace lumivesta {

void* backendSymbol(const char* name, const char* symbol)
{
    // The library stays loaded once the object is gone, as long as nobody unloads it.
    QLibrary library(installedPath(QString("../lib/liblumivesta-%1.so").arg(name)));
    const auto entry = reinterpret_cast<void*>(library.resolve(symbol));
    if (!entry)
        qWarning("%s", qPrintable(library.errorString()));
    return entry;
}

}  // namespace lumivesta
