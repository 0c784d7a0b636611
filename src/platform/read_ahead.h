#pragma once

#include <QFutureWatcher>

namespace lumivesta {

class ReadOnlyFile;

/// Has another thread bring a file into the system's cache, a little ahead of a reader that must not wait for the disk.
class ReadAhead : public QObject {
    Q_OBJECT

public:
    /// The file is open, and stays so for as long as this lives.
    ReadAhead(const ReadOnlyFile& file, qint64 position);

    /// How many bytes from the reader's position on are there. When it is none, advanced() will follow.
    qint64 readyFrom(qint64 position);

signals:
    void advanced();

private:
    void fetchNextStretch();

    int m_descriptor;
    qint64 m_readyEnd;
    bool m_fetching = false;
    QFutureWatcher<void> m_fetch;
};

}  // namespace lumivesta
