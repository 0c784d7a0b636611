#pragma once

#include "platform/worker.h"

#include <QObject>
#include <chrono>

namespace lumivesta {

/// Adds files to the movie library, each when it has turned out to be a movie.
class MovieImporter : public QObject {
    Q_OBJECT

public:
    /// Returns at once. The files are added in their order, less those that the library already holds. A file whose
    /// path leads nowhere once read is refused in a message at once.
    void add(const QStringList& files);

signals:
    void movieAdded();

private:
    void store(const QString& path, std::chrono::seconds length);

    Worker m_worker;
};

inline namespace LumivestaLightModule {
inline MovieImporter* MyMovieImporter = nullptr;
}

}  // namespace lumivesta
