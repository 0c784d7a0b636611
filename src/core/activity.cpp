#include "core/activity.h"

#include "platform/files.h"

#include <QFileInfo>

namespace lumivesta {

void StartCriticalActivity(const QString& reason)
{
    if (!CriticalActivity)
        CriticalActivity.emplace(ProcessActivity::Kind::Critical, reason);
}

void EndCriticalActivity()
{
    if (!AlarmEmailRunning)
        EndCriticalActivityNow();
}

void EndCriticalActivityNow()
{
    CriticalActivity.reset();
}

void ShowFolder(const QString& item)
{
    if (QFileInfo::exists(item))
        revealInFileManager(item);
}

}  // namespace lumivesta
