// lumivesta-fetch makes one https request for Lumivesta. TLS loads into this short-lived process instead of the
// program, which runs for months and would keep it to the end. The request comes in on standard input; progress and
// the result go out on standard output. A closed input means that the program is gone, and ends this one too.

#include "fetch/fetch_frames.h"
#include "fetch/network_fetch.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <unistd.h>

namespace {

using namespace lumivesta;

constexpr qint64 LargestRequest = qint64{1} << 30;
constexpr qsizetype ReadSize = 1 << 16;

/// A write that fails means that nobody reads any more, and so there is nothing left to do.
void send(const QByteArray& bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.constData() + sent, bytes.size() - sent);
        if (written < 0 && errno != EINTR)
            ::_exit(1);
        sent += std::max<ssize_t>(written, 0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QObject owner;
    FrameReader input(LargestRequest);
    bool started = false;
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &owner, [&] {
        QByteArray bytes(ReadSize, Qt::Uninitialized);
        const ssize_t size = ::read(STDIN_FILENO, bytes.data(), bytes.size());
        if (size < 0 && errno == EINTR)
            return;
        if (size <= 0) {
            notifier.setEnabled(false);
            return QCoreApplication::exit(started ? 0 : 1);
        }
        if (started)
            return;
        input.append(bytes.first(size));
        const std::optional<QByteArray> frame = input.next();
        if (input.broken())
            return QCoreApplication::exit(1);
        if (!frame)
            return;
        const auto report = [](qint64 received, qint64 total) { send(newsFrame(FetchProgress{received, total})); };
        const std::optional<FetchRequest> request = decodeRequest(*frame, report);
        if (!request)
            return QCoreApplication::exit(1);
        started = true;
        fetchInProcess(*request, &owner, [](const FetchResult& result) {
            send(newsFrame(result));
            QCoreApplication::quit();
        });
    });
    return QCoreApplication::exec();
}
