#include "web/exchange.h"

#include "core/version.h"

namespace lumivesta {

Exchange::Exchange(HttpRequest received, QString remoteIP) : request(std::move(received)), RemoteIP(std::move(remoteIP))
{
    response.setHeader("Server", getLumivestaVersion().toUtf8());
}

void Exchange::answer(HttpStatus status, QByteArray body)
{
    response.Statuscode = status;
    response.body = std::move(body);
    emit answered();
}

void Exchange::answerWithLength(HttpStatus status, QByteArray body)
{
    response.setContentLength(body.size());
    answer(status, std::move(body));
}

}  // namespace lumivesta
