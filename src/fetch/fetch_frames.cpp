#include "fetch/fetch_frames.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace lumivesta {

namespace {

using Outcome = FetchResult::Outcome;

constexpr auto StreamVersion = QDataStream::Qt_6_4;
constexpr qsizetype LengthSize = sizeof(quint64);

enum class Kind : quint8 { Request = 1, Progress, Result };

template <typename... Fields>
QByteArray frame(Kind kind, const Fields&... fields)
{
    QByteArray result(LengthSize, '\0');
    QDataStream out(&result, QIODevice::WriteOnly | QIODevice::Append);
    out.setVersion(StreamVersion);
    out << static_cast<quint8>(kind);
    (out << ... << fields);
    qToBigEndian<quint64>(result.size() - LengthSize, result.data());
    return result;
}

/// Reads the fields of a frame of the given kind; false unless they fill it exactly.
template <typename... Fields>
bool read(const QByteArray& bytes, Kind kind, Fields&... fields)
{
    QDataStream in(bytes);
    in.setVersion(StreamVersion);
    quint8 found = 0;
    in >> found;
    if (found != static_cast<quint8>(kind))
        return false;
    (in >> ... >> fields);
    return in.status() == QDataStream::Ok && in.atEnd();
}

}  // namespace

QByteArray requestFrame(const FetchRequest& request)
{
    return frame(Kind::Request, request.url, request.method, request.headers, request.body,
                 static_cast<qint64>(request.deadline.count()), request.maxBytes, request.direct,
                 request.acceptAnyCertificate, request.followRedirects, static_cast<bool>(request.progress));
}

QByteArray newsFrame(const HelperNews& news)
{
    if (const auto* progress = std::get_if<FetchProgress>(&news))
        return frame(Kind::Progress, progress->received, progress->total);
    const auto& result = std::get<FetchResult>(news);
    return frame(Kind::Result, static_cast<quint8>(result.outcome), static_cast<qint32>(result.status), result.body,
                 result.contentType, result.error);
}

std::optional<FetchRequest> decodeRequest(const QByteArray& frame, std::function<void(qint64, qint64)> progress)
{
    FetchRequest request;
    qint64 deadline = 0;
    bool reportsProgress = false;
    if (!read(frame, Kind::Request, request.url, request.method, request.headers, request.body, deadline,
              request.maxBytes, request.direct, request.acceptAnyCertificate, request.followRedirects, reportsProgress))
        return std::nullopt;
    request.deadline = std::chrono::milliseconds(deadline);
    if (reportsProgress)
        request.progress = std::move(progress);
    return request;
}

std::optional<HelperNews> decodeNews(const QByteArray& frame)
{
    if (FetchProgress progress; read(frame, Kind::Progress, progress.received, progress.total))
        return progress;
    quint8 outcome = 0;
    qint32 status = 0;
    FetchResult result;
    if (!read(frame, Kind::Result, outcome, status, result.body, result.contentType, result.error) ||
        outcome > static_cast<quint8>(Outcome::Failed))
        return std::nullopt;
    result.outcome = static_cast<Outcome>(outcome);
    result.status = status;
    return result;
}

std::optional<QByteArray> FrameReader::next()
{
    if (m_broken || m_bytes.size() < LengthSize)
        return std::nullopt;
    const auto length = qFromBigEndian<quint64>(m_bytes.constData());
    if (length > static_cast<quint64>(m_largestFrame)) {
        m_broken = true;
        return std::nullopt;
    }
    const qsizetype size = LengthSize + static_cast<qsizetype>(length);
    if (m_bytes.size() < size)
        return std::nullopt;
    QByteArray result = m_bytes.sliced(LengthSize, size - LengthSize);
    m_bytes.remove(0, size);
    return result;
}

}  // namespace lumivesta
