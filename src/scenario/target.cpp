#include "scenario/target.h"

#include "scenario/scenario_player.h"
#include "settings/apply.h"

namespace lumivesta {

void runTarget(const QString& id, Apply how)
{
    if (!id.startsWith('L', Qt::CaseInsensitive))
        StartLumivestaLightScenario(id);
    else if (how == Apply::Scheduled)
        SetScheduledLumivestaLightSetting(id);
    else
        SetLumivestaLightSetting(id);
}

}  // namespace lumivesta
