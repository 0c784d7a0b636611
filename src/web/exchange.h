#pragma once

#include "web/http_request.h"
#include "web/http_response.h"

#include <QObject>

namespace lumivesta {

/// One request and its answer. A page answers at once or later; for later it hangs its waits on this object, which
/// goes when the caller hangs up or the web interface stops.
class Exchange : public QObject {
    Q_OBJECT

public:
    Exchange(HttpRequest received, QString remoteIP);

    const HttpRequest request;
    const QString RemoteIP;
    HttpResponse response;
    /// Once its wrong `pw` has been counted, a second look at the login does not count it again.
    bool passwordCounted = false;

    QString getRequestParameter(const char* name) const { return request.getRequestParameter(name); }

    /// Sends the response with the headers that it has.
    void answer(HttpStatus status, QByteArray body = {});
    /// Sets `Content-Length` first.
    void answerWithLength(HttpStatus status, QByteArray body);

signals:
    void answered();
};

inline constexpr const char* NotFoundBody = "<html><p>404 - Page Not Found</p></html>";

}  // namespace lumivesta
