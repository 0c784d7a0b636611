#include "alarm/camera_requests.h"

#include <array>
#include <string_view>

namespace lumivesta {

namespace {

FetchRequest cameraRequest(const QString& url, std::chrono::seconds deadline)
{
    return {.url = QUrl(url.trimmed()), .deadline = deadline, .direct = true, .acceptAnyCertificate = true};
}

/// The type without its parameters, such as "text/html"; the empty text for one that is no plain token, which the
/// log must not be given.
QByteArray mediaType(const QByteArray& contentType)
{
    constexpr qsizetype LongestType = 80;
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    const bool plain = std::ranges::all_of(type, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::string_view("/.+-_").find(c) != std::string_view::npos;
    });
    return plain && type.size() <= LongestType ? type : QByteArray();
}

/// What a type says of the reply: a picture, something else, or nothing ("application/octet-stream").
bool namesAnotherKind(const QByteArray& type)
{
    return !type.isEmpty() && !type.startsWith("image/") && type != "application/octet-stream";
}

/// The first bytes of a JPEG, PNG or GIF file, the pictures that cameras give.
bool beginsAsAPicture(const QByteArray& bytes)
{
    constexpr std::array<std::string_view, 3> Signatures{"\xFF\xD8", "\x89PNG\r\n\x1A\n", "GIF8"};
    return std::ranges::any_of(Signatures, [&](std::string_view start) { return bytes.startsWith(start); });
}

/// Why a snapshot is no picture; nothing when it is one.
std::optional<QString> snapshotFault(const FetchResult& snapshot)
{
    if (snapshot.outcome != FetchResult::Outcome::Answered)
        return snapshot.error.isEmpty() ? "the request failed" : snapshot.error;
    if (!snapshot.ok())
        return "it answered with status " + QString::number(snapshot.status);
    const QByteArray type = mediaType(snapshot.contentType);
    if (type.isEmpty() && !snapshot.contentType.trimmed().isEmpty())
        return "it sent a type that cannot be read, not a picture";
    if (namesAnotherKind(type))
        return "it sent " + type + ", not a picture";
    if (!beginsAsAPicture(snapshot.body))
        return "it sent no picture";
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
    FetchRequest request =
        cameraRequest((camera.usesHttps() ? "https://" : "http://") + camera.ip().trimmed() + "/gimmiea4O4", 3s);
    request.followRedirects = false;
    return request;
}

QString cameraInLog(Camera camera, const QString& url)
{
    // A camera without a name goes by the number that its files have.
    QStringList words{camera.name().isEmpty() ? "number " + QString::number(camera.index() + 1) : camera.name()};
    if (const QString ip = camera.ip().trimmed(); !ip.isEmpty())
        words << "(" + ip + ")";
    if (const QUrl address(url.trimmed()); !address.host().isEmpty())
        words << "at " + address.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                                          QUrl::RemoveFragment);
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
