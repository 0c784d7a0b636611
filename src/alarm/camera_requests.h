#pragma once

#include "alarm/alarm_records.h"
#include "platform/http_fetch.h"

// Cameras lie on the LAN and sign their own certificates: they are asked without a proxy, and any certificate will do.
namespace lumivesta {

FetchRequest snapshotRequest(Camera camera, std::chrono::seconds deadline);

/// Asks, without credentials, for a page that no camera has.
FetchRequest probeRequest(Camera camera);

/// Whether a snapshot is a picture: a whole reply whose first bytes are those of a JPEG, PNG or GIF, whatever its
/// Content-Type, since cameras send odd ones. When it is not, the log says why, naming the camera as `shown`
/// (cameraInLog). A camera can answer with a page of its own, such as a login form, in place of the picture.
bool isPicture(const FetchResult& snapshot, const QString& shown);

/// The camera as the log names it: by name and address, and by where it was asked, without the credentials, path
/// or query of the URL, any of which can hold a password or a key.
QString cameraInLog(Camera camera, const QString& url);

/// Whether a probe found no sign of life. A refusal is one, and so is a reply that is broken or never ends.
bool isSilence(const FetchResult& probe);

/// A request, and what to do with its result. It holds no view, since the camera may be gone by then.
struct CameraCall {
    FetchRequest request;
    std::function<void(const FetchResult&)> handle;
};

/// Makes the calls one after the other and then runs `done`, which is at once if there are none.
/// It all ends with `owner`.
void callInTurn(QList<CameraCall> calls, QObject* owner, const std::function<void()>& done);

/// Makes the calls all at once, and runs `done` once each has been handled; at once if there are none.
/// It all ends with `owner`.
void callAtOnce(const QList<CameraCall>& calls, QObject* owner, const std::function<void()>& done);

}  // namespace lumivesta
