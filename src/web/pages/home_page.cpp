#include "alarm/alarm_state.h"
#include "core/ui_texts.h"
#include "web/page_frame.h"
#include "web/pages/pages.h"
#include "web/sharing.h"

namespace lumivesta {

void P_index(Exchange& exchange)
{
    if (!admit(exchange, "/", AcceptRanges::Bytes))
        return;
    const struct {
        const char* address;
        QString caption;
        bool shown;
    } sections[] = {
        {"/lumivesta", t_LightSettings(), true},
        {"/zones", t_Zones(), true},
        {"/scenarios", t_LightScenarios(), UseScenarios > 0},
        {"/alarm", t_IPAlarm(), AlarmState != ArmState::Off},
        {"/status", "Status", true},
        {"/movies", "Movies", ShareMovies >= 0},
        {"/music", "Music", ShareMusic > 0},
    };

    MemBlockString page = beginPage();
    page.appendString(R"(<div class="menu"><p>)", pageTitle(), "</p></div>");
    for (int row = 0; const auto& section : sections) {
        if (section.shown)
            page.appendString(linkRow(row++, section.address, section.caption), '\n');
    }
    answerPage(exchange, std::move(page));
}

}  // namespace lumivesta
