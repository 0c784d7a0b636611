#include "alarm/alarm_document.h"

#include "core/prefs.h"
#include "core/texts.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace lumivesta {

void openAlarmDocument()
{
    constexpr const char* RootName = "LumivestaAlarm";
    AlarmXMLFile = prefs::dataPath("Lumivesta_alarm.xml");
    if (AlarmXML->open(AlarmXMLFile, RootName)) {
        // Earlier versions made the folder as the umask had it, often readable by everyone.
        if (QFileInfo(Alarmrecloc()).isDir())
            makePrivateFolder(Alarmrecloc());
        return;
    }

    const Element root = AlarmXML->reset(RootName);
    root.append("cams");
    const Element actions = root.append("actions");
    for (const auto& [state, seconds, alert] :
         {std::tuple{"disarmed", 0, 0}, std::tuple{"homearmed", 60, 10}, std::tuple{"armed", 300, 10}}) {
        const Element action = actions.append(state);
        action.set("recdur", seconds);
        action.set("alert", alert);
    }
    root.append("emails");

    useDefaultAlarmrecloc();
    saveAlarmDocument();
}

bool saveAlarmDocument()
{
    return AlarmXML->save(AlarmXMLFile);
}

QString Alarmrecloc()
{
    return fromShellPath(AlarmXML->root().attribute("recloc"));
}

void setAlarmrecloc(const QString& folder)
{
    AlarmXML->root().set("recloc", toShellPath(folder));
}

void useDefaultAlarmrecloc()
{
    setAlarmrecloc(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) +
                   "/Lumivesta IP Camera Recordings");
    makePrivateFolder(Alarmrecloc());
}

}  // namespace lumivesta
