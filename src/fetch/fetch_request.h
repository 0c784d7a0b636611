#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

namespace lumivesta {

struct FetchRequest {
    QUrl url;  ///< http or https; anything else fails
    QByteArray method = "GET";
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    std::chrono::milliseconds deadline{10'000};  ///< for the whole exchange, however lively
    qint64 maxBytes = qint64{16} << 20;
    bool direct = false;  ///< bypasses any proxy, for devices on the LAN
    bool acceptAnyCertificate = false;
    bool followRedirects = true;
    std::function<void(qint64 received, qint64 total)> progress;
};

struct FetchResult {
    enum class Outcome {
        Answered,  ///< a whole reply, whatever its status
        TimedOut,
        Unreachable,  ///< no such name, or no way to the host
        TooLarge,
        Failed,  ///< refused, broken off, untrusted, or not an http address
    };

    Outcome outcome = Outcome::Failed;
    int status = 0;  ///< 0 until the head of a reply has arrived
    QByteArray body;
    QByteArray contentType;  ///< as the reply's head names it; empty when it does not
    /// Why there is no whole reply, for the log. It names no address, since an address may hold credentials.
    QString error;

    bool ok() const { return outcome == Outcome::Answered && status / 100 == 2; }
};

}  // namespace lumivesta
