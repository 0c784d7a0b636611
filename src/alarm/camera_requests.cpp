#include "alarm/camera_requests.h"

#include "fetch/address_in_log.h"
#include "platform/links.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace lumivesta {

namespace {

FetchRequest cameraRequest(const QString& url, std::chrono::seconds deadline)
{
    return {.url = QUrl(url.trimmed()), .deadline = deadline, .direct = true, .acceptAnyCertificate = true};
}

/// The first bytes of a JPEG, PNG or GIF file, the pictures that cameras give.
bool beginsAsAPicture(const QByteArray& bytes)
{
    constexpr std::array<std::string_view, 3> Signatures{"\xFF\xD8", "\x89PNG\r\n\x1A\n", "GIF8"};
    return std::ranges::any_of(Signatures, [&](std::string_view start) { return bytes.startsWith(start); });
}

/// Why a reply that is no picture is none, from what its first bytes hold. Cameras label their pictures in many
/// ways, and their login pages as pictures, so the bytes tell.
QString whatItSent(const QByteArray& bytes)
{
    constexpr qsizetype Looked = 256;
    QByteArray start = bytes.first(std::min(bytes.size(), Looked));
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    start = start.trimmed();
    if (start.isEmpty())
        return "it sent nothing";
    if (start.startsWith("<?xml"))
        return "it sent XML, not a picture";
    if (start.startsWith('<'))
        return "it sent a web page, not a picture";
    if (std::ranges::none_of(start, [](char c) { return uchar(c) < ' ' && !std::isspace(uchar(c)); }))
        return "it sent text, not a picture";
    return "it sent no JPEG, PNG or GIF picture";
}

/// Why a snapshot is no picture; nothing when it is one.
std::optional<QString> snapshotFault(const FetchResult& snapshot)
{
    if (snapshot.outcome != FetchResult::Outcome::Answered)
        return snapshot.error.isEmpty() ? "the request failed" : snapshot.error;
    if (!snapshot.ok())
        return "it answered with status " + QString::number(snapshot.status);
    if (!beginsAsAPicture(snapshot.body))
        return whatItSent(snapshot.body);
    return std::nullopt;
}

}  // namespace

FetchRequest snapshotRequest(Camera camera, std::chrono::seconds deadline)
{
    FetchRequest request = cameraRequest(camera.imageUrl(), deadline);
    if (!camera.user().isEmpty())
        request.headers.emplaceBack("Authorization",
                                    "Basic " + (camera.user() + ':' + camera.password()).toUtf8().toBase64());
    return request;
}

FetchRequest probeRequest(Camera camera)
{
    using namespace std::chrono_literals;
    FetchRequest request = cameraRequest(
        (camera.usesHttps() ? "https://" : "http://") + hostInUrl(camera.ip().trimmed()) + "/gimmiea4O4", 3s);
    request.followRedirects = false;
    return request;
}

QString cameraInLog(Camera camera, const QString& url)
{
    // A camera without a name goes by the number that its files have.
    QStringList words{camera.name().isEmpty() ? "number " + QString::number(camera.index() + 1) : camera.name()};
    if (const QString ip = camera.ip().trimmed(); !ip.isEmpty())
        words << "(" + ip + ")";
    if (const QString address = addressInLog(QUrl(url.trimmed())); !address.isEmpty())
        words << "at " + address;
    return words.join(' ');
}

bool isPicture(const FetchResult& snapshot, const QString& shown)
{
    const std::optional<QString> fault = snapshotFault(snapshot);
    if (fault)
        qWarning("No snapshot came from the camera %s: %s", qPrintable(shown), qPrintable(*fault));
    return !fault;
}

bool isSilence(const FetchResult& probe)
{
    using enum FetchResult::Outcome;
    return probe.status == 0 && (probe.outcome == TimedOut || probe.outcome == Unreachable);
}

void callAtOnce(const QList<CameraCall>& calls, QObject* owner, const std::function<void()>& done)
{
    if (calls.isEmpty())
        return done();
    const auto left = std::make_shared<qsizetype>(calls.size());
    for (const CameraCall& call : calls) {
        fetch(call.request, owner, [=](const FetchResult& result) {
            call.handle(result);
            if (--*left == 0)
                done();
        });
    }
}

void callInTurn(QList<CameraCall> calls, QObject* owner, const std::function<void()>& done)
{
    if (calls.isEmpty())
        return done();
    const CameraCall call = calls.takeFirst();
    fetch(call.request, owner, [=](const FetchResult& result) {
        call.handle(result);
        callInTurn(calls, owner, done);
    });
}

}  // namespace lumivesta
