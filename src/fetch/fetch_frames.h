#pragma once

#include "fetch/fetch_request.h"

#include <optional>
#include <variant>

// What the program and its fetch helper say to each other over the helper's standard input and output: one request
// in; progress, then one result out. Each frame is its length in 8 bytes, then that many bytes of QDataStream.
namespace lumivesta {

struct FetchProgress {
    qint64 received = 0;
    qint64 total = 0;  ///< -1 while unknown
};

using HelperNews = std::variant<FetchProgress, FetchResult>;

/// The request's progress function becomes a flag: the helper reports progress only when asked to.
QByteArray requestFrame(const FetchRequest& request);
QByteArray newsFrame(const HelperNews& news);

/// Nothing for bytes that are not a whole request. `progress` is put in if the sender had a progress function.
std::optional<FetchRequest> decodeRequest(const QByteArray& frame, std::function<void(qint64, qint64)> progress);
std::optional<HelperNews> decodeNews(const QByteArray& frame);

/// Cuts frames out of a stream of bytes.
class FrameReader {
public:
    explicit FrameReader(qint64 largestFrame) : m_largestFrame(largestFrame) {}

    void append(const QByteArray& bytes) { m_bytes += bytes; }

    /// The next whole frame, once it has arrived.
    std::optional<QByteArray> next();

    /// True once a frame longer than the largest has been announced; the stream then makes no sense.
    bool broken() const { return m_broken; }

private:
    qint64 m_largestFrame;
    QByteArray m_bytes;
    bool m_broken = false;
};

}  // namespace lumivesta
