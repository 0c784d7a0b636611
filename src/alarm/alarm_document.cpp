#include "alarm/alarm_document.h"

#include "core/prefs.h"
#include "core/texts.h"
#include "platform/files.h"

#include <QStandardPaths>

namespace lumivesta {

void openAlarmDocument()
{
    constexpr const char* RootName = "LumivestaAlarm";
    AlarmXMLFile = prefs::dataPath("Lumivesta_alarm.xml");
    // The recordings folder of a document that is there is left as it is: the user may have chosen or shared it.
    if (AlarmXML->open(AlarmXMLFile, RootName))
        return;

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
    makeFolderIfMissing(Alarmrecloc());
}

}  // namespace lumivesta
