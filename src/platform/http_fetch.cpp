#include "platform/http_fetch.h"

#include "fetch/address_in_log.h"
#include "fetch/fetch_frames.h"
#include "fetch/network_fetch.h"
#include "platform/files.h"
#include "platform/processes.h"

#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <limits>

namespace lumivesta {

namespace {

using Outcome = FetchResult::Outcome;

constexpr const char* HelperName = "lumivesta-fetch";
/// Room for the fields of a result beside its body.
constexpr qint64 ResultFieldsSize = 4096;

QString& replacedHelper()
{
    static QString program;
    return program;
}

QString helperProgram()
{
    return replacedHelper().isEmpty() ? installedPath(HelperName) : replacedHelper();
}

/// An https request, made by the helper program beside this one.
class HelperFetch : public QObject {
public:
    HelperFetch(const FetchRequest& request, QObject* owner, std::function<void(const FetchResult&)> done)
        : QObject(owner), m_done(std::move(done)), m_progress(request.progress),
          m_news(std::min(request.maxBytes, std::numeric_limits<qint64>::max() - ResultFieldsSize) + ResultFieldsSize),
          m_process(new QProcess(this))
    {
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        inheritStreamsOnly(*m_process);
        connect(m_process, &QProcess::readyReadStandardOutput, this, &HelperFetch::read);
        connect(m_process, &QProcess::errorOccurred, this,
                [this, shown = addressInLog(request.url)](QProcess::ProcessError error) {
                    if (error != QProcess::FailedToStart)
                        return fail("the https helper could not run");
                    // A fault of this computer's rather than of the peer's (no descriptors or processes left, no
                    // helper), which no caller's line would tell.
                    const QString why = "the https helper could not be started: " + whyNotStarted(*m_process);
                    qWarning("No request went to %s: %s", qPrintable(shown), qPrintable(why));
                    fail(why);
                });
        // A helper that ends without a result has failed, however it ended.
        connect(m_process, &QProcess::finished, this, [this] {
            read();
            fail("the https helper ended without a result");
        });
        QTimer::singleShot(request.deadline, Qt::PreciseTimer, this, [this, deadline = request.deadline] {
            finish({.outcome = Outcome::TimedOut, .error = deadlineError(deadline)});
        });
        m_process->start(helperProgram(), {});
        // A start that fails at once has finished the request already, inside the call.
        if (!m_process)
            return;
        // Its input stays open until the end: the helper takes a closed one as the end of this program.
        m_process->write(requestFrame(request));
    }

    ~HelperFetch() override
    {
        if (m_process)
            endProcess(m_process);
    }

    Q_DISABLE_COPY_MOVE(HelperFetch)

private:
    void read()
    {
        if (!m_process)
            return;
        m_news.append(m_process->readAllStandardOutput());
        const QPointer<HelperFetch> alive(this);
        while (alive && !m_finished) {
            const std::optional<QByteArray> frame = m_news.next();
            if (!frame) {
                if (m_news.broken())
                    fail("the https helper said something unreadable");
                return;
            }
            const std::optional<HelperNews> news = decodeNews(*frame);
            if (!news)
                return fail("the https helper said something unreadable");
            if (const auto* result = std::get_if<FetchResult>(&*news))
                return finish(*result);
            if (const auto progress = std::get<FetchProgress>(*news); m_progress)
                m_progress(progress.received, progress.total);
        }
    }

    void fail(const QString& error) { finish({.error = error}); }

    void finish(const FetchResult& result)
    {
        if (std::exchange(m_finished, true))
            return;
        answerLater(parent(), std::move(m_done), result);
        endProcess(std::exchange(m_process, nullptr));
        deleteLater();
    }

    std::function<void(const FetchResult&)> m_done;
    std::function<void(qint64, qint64)> m_progress;
    FrameReader m_news;
    QProcess* m_process;
    bool m_finished = false;
};

}  // namespace

void fetch(const FetchRequest& request, QObject* owner, std::function<void(const FetchResult&)> done)
{
    // Once loaded, TLS would stay in this process for as long as it runs, which may be months.
    if (request.url.scheme() == "https")
        new HelperFetch(request, owner, std::move(done));
    else
        fetchInProcess(request, owner, std::move(done));
}

void replaceFetchHelper(const QString& program)
{
    replacedHelper() = program;
}

}  // namespace lumivesta
