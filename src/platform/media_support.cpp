#include "platform/media_support.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>

namespace lumivesta {

namespace {

constexpr const char* NeededPlugIns[] = {"coreelements",  "typefindfunctions", "playback", "audioconvert",
                                         "audioresample", "autodetect",        "spectrum"};

/// In the places where GStreamer itself looks.
QStringList plugInFolders()
{
    const auto listed = [](const QByteArray& variable, const QString& whenUnset) {
        return qEnvironmentVariable(variable + "_1_0", qEnvironmentVariable(variable, whenUnset))
            .split(':', Qt::SkipEmptyParts);
    };
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return listed("GST_PLUGIN_PATH", {}) +
           listed("GST_PLUGIN_SYSTEM_PATH", own + "/gstreamer-1.0/plugins:" GSTREAMER_PLUGIN_FOLDER);
}

}  // namespace

bool canPlayAndMeter()
{
    const QStringList folders = plugInFolders();
    return std::ranges::all_of(NeededPlugIns, [&](const QString& name) {
        return std::ranges::any_of(folders, [&](const QDir& folder) { return folder.exists("libgst" + name + ".so"); });
    });
}

}  // namespace lumivesta
