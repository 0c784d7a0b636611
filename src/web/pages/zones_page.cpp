#include "core/lights_document.h"
#include "web/page_frame.h"
#include "web/pages/pages.h"

namespace lumivesta {

void P_zones(Exchange& exchange)
{
    if (admit(exchange, "/lumivesta"))
        answerRecordList(exchange, myzones(), "/lumivesta?zone=");
}

}  // namespace lumivesta
