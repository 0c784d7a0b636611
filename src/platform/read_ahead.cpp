#include "platform/read_ahead.h"

#include "platform/files.h"

#include <QPromise>
#include <QThreadPool>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

namespace lumivesta {

namespace {

constexpr qint64 Stretch = 8 << 20;

/// Reads without copying. A failure is left for the reader to meet.
void bringIntoCache(int descriptor, off64_t position)
{
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    sendfile64(nowhere, descriptor, &position, Stretch);
    close(nowhere);
}

}  // namespace

ReadAhead::ReadAhead(const ReadOnlyFile& file, qint64 position) : m_descriptor(file.descriptor()), m_readyEnd(position)
{
    connect(&m_fetch, &QFutureWatcherBase::finished, this, [this] {
        m_readyEnd += Stretch;
        m_fetching = false;
        emit advanced();
    });
}

qint64 ReadAhead::readyFrom(qint64 position)
{
    if (!m_fetching && m_readyEnd - position <= Stretch)
        fetchNextStretch();
    return m_readyEnd - position;
}

void ReadAhead::fetchNextStretch()
{
    m_fetching = true;
    const auto fetched = std::make_shared<QPromise<void>>();
    m_fetch.setFuture(fetched->future());
    fetched->start();
    // With a descriptor of its own, because the reader may close the file meanwhile.
    QThreadPool::globalInstance()->start([fetched, own = fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0), from = m_readyEnd] {
        bringIntoCache(own, from);
        close(own);
        fetched->finish();
    });
}

}  // namespace lumivesta
