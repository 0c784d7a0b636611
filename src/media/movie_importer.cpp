#include "media/movie_importer.h"

#include "core/file_names.h"
#include "core/texts.h"
#include "media/movies_document.h"
#include "platform/movie_probe.h"

#include <QFileInfo>

namespace lumivesta {

void MovieImporter::add(const QStringList& files)
{
    QStringList paths;
    for (const QString& file : files) {
        const QString path = QFileInfo(file).absoluteFilePath();
        if (canKeepPath(path, PathHeld::Encoded))
            paths << path;
        else
            refusePath(path);
    }
    if (paths.isEmpty())
        return;
    auto* probe = new MovieProbe;
    connect(probe, &MovieProbe::opened, this, &MovieImporter::store);
    m_worker.adopt(probe);
    m_worker.post([probe, paths] {
        for (const QString& path : paths)
            probe->probe(path);
        delete probe;
    });
}

void MovieImporter::store(const QString& path, std::chrono::seconds length)
{
    QSet<QString> ids;
    for (const Movie movie : allMovies()) {
        if (movie.path() == path)
            return;
        ids << movie.id();
    }
    const Movie movie(movieLibrary().append("movie").node());
    movie.set("id", unusedTimeId(getDateStr, [&](const QString& id) { return ids.contains(id); }));
    movie.setPath(path);
    movie.set("name", QFileInfo(path).baseName());
    movie.set("dur", static_cast<double>(length.count()));
    movie.set("rating", 0);
    movie.set("views", 0);
    SaveLumivestaMoviesXML();
    emit movieAdded();
}

}  // namespace lumivesta
