#include "fetch/network_fetch.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

namespace lumivesta {

namespace {

using Outcome = FetchResult::Outcome;

QNetworkRequest networkRequest(const FetchRequest& request)
{
    QNetworkRequest result(request.url);
    for (const auto& [name, value] : request.headers)
        result.setRawHeader(name, value);
    const bool hasCredentials = result.hasRawHeader("Authorization") || !request.url.userInfo().isEmpty();
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute, hasCredentials
                                                                      ? QNetworkRequest::SameOriginRedirectPolicy
                                                                      : QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!request.followRedirects)
        result.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return result;
}

Outcome outcomeOf(QNetworkReply::NetworkError error, int status)
{
    // Qt numbers the faults of the connection below those that only restate the reply's status.
    if (status != 0 && (error == QNetworkReply::NoError || error >= QNetworkReply::ContentAccessDenied))
        return Outcome::Answered;
    switch (error) {
    case QNetworkReply::TimeoutError:
        return Outcome::TimedOut;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return Outcome::Unreachable;
    default:
        return Outcome::Failed;
    }
}

/// Why the request got no whole reply, in words of its own: Qt's text of an error can hold the address.
QString errorText(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return "the connection was refused";
    case QNetworkReply::RemoteHostClosedError:
        return "the connection was closed before the reply was whole";
    case QNetworkReply::HostNotFoundError:
        return "no host has that name";
    case QNetworkReply::TimeoutError:
        return "the connection timed out";
    case QNetworkReply::SslHandshakeFailedError:
        return "no secure connection could be made";
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return "the network is down";
    case QNetworkReply::UnknownNetworkError:
        return "there is no route to the host";
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return "it was redirected too often, or to another kind of address";
    case QNetworkReply::ProtocolFailure:
        return "the reply was not HTTP";
    default:
        return "the request failed with network error " + QString::number(error);
    }
}

/// Whether the host is a link-local IPv6 address without a link of this computer's, read as Qt reads the link: as the
/// interface's number, else as its name. The system cannot tell on which network to ask it, and Qt reports its refusal
/// to try as the peer's.
bool lacksItsLink(const QUrl& url)
{
    const QHostAddress host(url.host());
    if (host.protocol() != QAbstractSocket::IPv6Protocol || !host.isLinkLocal())
        return false;
    bool isNumber = false;
    const int index = host.scopeId().toInt(&isNumber);
    return !QNetworkInterface::interfaceFromIndex(isNumber ? index
                                                           : QNetworkInterface::interfaceIndexFromName(host.scopeId()))
                .isValid();
}

/// One request with a network manager of its own, so that no connection, cookie or login carries over to another.
class Fetch : public QNetworkAccessManager {
public:
    Fetch(const FetchRequest& request, QObject* owner, std::function<void(const FetchResult&)> done)
        : QNetworkAccessManager(owner), m_done(std::move(done))
    {
        if (request.url.scheme() != "http" && request.url.scheme() != "https") {
            QTimer::singleShot(0, this, [this] { finish(Outcome::Failed, "it is no http or https address"); });
            return;
        }
        if (lacksItsLink(request.url)) {
            QTimer::singleShot(0, this, [this] {
                finish(Outcome::Unreachable, "the address names no link of this computer's, as a link-local one must");
            });
            return;
        }
        if (request.direct)
            setProxy(QNetworkProxy::NoProxy);
        m_reply = request.method == "GET" ? get(networkRequest(request))
                                          : sendCustomRequest(networkRequest(request), request.method, request.body);
        if (request.acceptAnyCertificate)
            m_reply->ignoreSslErrors();
        if (request.progress)
            connect(m_reply, &QNetworkReply::downloadProgress, this, request.progress);
        connect(m_reply, &QIODevice::readyRead, this, [this, maxBytes = request.maxBytes] {
            if (m_reply->bytesAvailable() > maxBytes)
                finish(Outcome::TooLarge, "the reply was larger than " + QString::number(maxBytes) + " bytes");
        });
        connect(m_reply, &QNetworkReply::finished, this,
                [this] { finish(outcomeOf(m_reply->error(), status()), errorText(m_reply->error())); });
        QTimer::singleShot(request.deadline, Qt::PreciseTimer, this,
                           [this, deadline = request.deadline] { finish(Outcome::TimedOut, deadlineError(deadline)); });
    }

    ~Fetch() override
    {
        if (m_reply)
            m_reply->disconnect(this);
    }

private:
    int status() const { return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0; }

    void finish(Outcome outcome, const QString& error)
    {
        if (std::exchange(m_finished, true))
            return;
        const bool answered = outcome == Outcome::Answered;
        answerLater(parent(), std::move(m_done),
                    {.outcome = outcome,
                     .status = status(),
                     .body = answered ? m_reply->readAll() : QByteArray(),
                     .contentType = m_reply ? m_reply->rawHeader("Content-Type") : QByteArray(),
                     .error = answered ? QString() : error});
        deleteLater();
    }

    std::function<void(const FetchResult&)> m_done;
    QNetworkReply* m_reply = nullptr;
    bool m_finished = false;
};

}  // namespace

void fetchInProcess(const FetchRequest& request, QObject* owner, std::function<void(const FetchResult&)> done)
{
    new Fetch(request, owner, std::move(done));
}

QString deadlineError(std::chrono::milliseconds deadline)
{
    return "no whole reply within " + QString::number(double(deadline.count()) / 1000) + " s";
}

void answerLater(QObject* owner, std::function<void(const FetchResult&)> done, const FetchResult& result)
{
    QTimer::singleShot(0, owner, [done = std::move(done), result] { done(result); });
}

}  // namespace lumivesta
