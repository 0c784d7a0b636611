#include "alarm/alarm_actions.h"
#include "alarm/alarm_email.h"
#include "alarm/alarm_records.h"
#include "web/login.h"
#include "web/page_frame.h"
#include "web/pages/pages.h"

namespace lumivesta {

/// What a camera calls when it sees something. The answer does not tell whether the alarm went off.
void P_TRIGGER(Exchange& exchange)
{
    const auto answer = [&](HttpStatus status, const char* text) {
        exchange.answerWithLength(status, markup(HeadBlock, "<body><p>", text, "</p></body></html>"));
    };
    setPageHeaders(exchange);
    if (!loggedInOrCamera(exchange))
        return answer(HttpStatus::Unauthorized, "401 Not Authorized");

    if (const Camera camera = cameraAt(exchange.RemoteIP); camera.isActiveIn(AlarmState)) {
        AlarmTriggerer = camera.nameAndAddress();
        ExecuteAlarm();
    }
    answer(HttpStatus::Ok, "OK!");
}

}  // namespace lumivesta
