#include "core/lights_document.h"
#include "scenario/scenario_player.h"
#include "web/page_frame.h"
#include "web/pages/pages.h"

namespace lumivesta {

void P_scenarios(Exchange& exchange)
{
    if (!admit(exchange, "/lumivesta"))
        return;
    if (const QString id = exchange.getRequestParameter("scenario"); !id.isEmpty())
        StartLumivestaLightScenario(id);
    answerRecordList(exchange, myscenarios(), "/scenarios?scenario=");
}

}  // namespace lumivesta
