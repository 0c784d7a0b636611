#include "platform/backend.h"

#include "platform/files.h"

#include <QHash>
#include <QLibrary>
#include <QSet>
#include <mutex>

namespace lumivesta {

void* backendSymbol(const char* name, const char* symbol)
{
    static std::mutex lock;
    static QHash<QByteArray, void*> found;
    static QSet<QByteArray> told;
    const QByteArray key = QByteArray(name) + '/' + symbol;
    if (const std::scoped_lock held(lock); found.contains(key))
        return found.value(key);
    // The library stays loaded once the object is gone, as long as nobody unloads it.
    QLibrary library(installedPath(QString("../lib/liblumivesta-%1.so").arg(name)));
    const auto entry = reinterpret_cast<void*>(library.resolve(symbol));
    const std::scoped_lock held(lock);
    // A library that could not be loaded for want of descriptors or memory may load later: only what was found is
    // kept, and a library that is missing is not told of again on every try.
    if (entry)
        found.insert(key, entry);
    else if (!told.contains(key)) {
        told.insert(key);
        qWarning("%s", qPrintable(library.errorString()));
    }
    return entry;
}

}  // namespace lumivesta
