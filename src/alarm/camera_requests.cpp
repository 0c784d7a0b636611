#include "alarm/camera_requests.h"

namespace lumivesta {

namespace {

FetchRequest cameraRequest(const QString& url, std::chrono::seconds deadline)
{
    return {.url = QUrl(url.trimmed()), .deadline = deadline, .direct = true, .acceptAnyCertificate = true};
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

bool isSilence(const FetchResult& probe)
{
    using enum FetchResult::Outcome;
    return probe.status == 0 && (probe.outcome == TimedOut || probe.outcome == Unreachable);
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
