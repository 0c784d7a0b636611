#include "core/lights_document.h"
#include "core/texts.h"
#include "settings/zones.h"
#include "web/page_frame.h"
#include "web/pages/light_settings_actions.h"
#include "web/pages/light_settings_rows.h"
#include "web/pages/pages.h"

#include <QRandomGenerator>

namespace lumivesta {

void P_lumivesta(Exchange& exchange)
{
    if (!admit(exchange, "/lumivesta"))
        return;
    carryOutAction(exchange.request);

    const QString zone = exchange.getRequestParameter("zone");
    const QString mood = exchange.getRequestParameter("mood");
    const QByteArray zonePrefix = zone.isEmpty() ? QByteArray() : markup("zone=", linkValue(zone), '&');
    const int random = QRandomGenerator::global()->bounded(1000);

    MemBlockString page = beginPage();
    page.appendString(zone.isEmpty() ? HomeMenu : R"(<div class="menu"><h1><a href="/zones">&lt; Back</a></h1></div>)");
    int index = 0;
    for (const Setting setting : zone.isEmpty() ? mysettings().children<Setting>() : settingsInZone(zone)) {
        const SettingRow row(setting, index++, zonePrefix, random);
        const bool requested = sameText(setting.id(), mood);
        row.writeSetting(page, requested);
        if (requested)
            row.writeMusicControls(page, countsAsPlaying(exchange.request));
    }
    answerPage(exchange, std::move(page));
}

}  // namespace lumivesta
