#pragma once

#include <QObject>
#include <chrono>

namespace lumivesta {

/// Finds out whether a file opens as a movie, and how long that is. This can take seconds, so it runs on a worker.
class MovieProbe : public QObject {
    Q_OBJECT

public:
    void probe(const QString& path);

signals:
    /// Not sent for a file that does not open.
    void opened(const QString& path, std::chrono::seconds length);
};

}  // namespace lumivesta
