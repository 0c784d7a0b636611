#include "platform/movie_probe.h"

#include "platform/backend.h"
#include "platform/backends/entries.h"

#include <QFileInfo>
#include <QThread>

namespace lumivesta {

void MovieProbe::probe(const QString& path)
{
    if (thread()->isInterruptionRequested() || !QFileInfo(path).isFile())
        return;
    auto* const movieLength = backendEntry<backends::MovieLength>(backends::Sound, backends::MovieLengthEntry);
    const std::chrono::nanoseconds length(movieLength ? movieLength(path) : 0);
    if (length.count() > 0)
        emit opened(path, std::chrono::floor<std::chrono::seconds>(length));
}

}  // namespace lumivesta
