#include "platform/movie_probe.h"

#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <gst/pbutils/pbutils.h>

namespace lumivesta {

namespace {

constexpr GstClockTime LongestProbe = 30 * GST_SECOND;

/// Zero for a file that is no movie. A decoder may be missing here, since it is a browser that shows the movie.
std::chrono::nanoseconds lengthOf(const GstDiscovererInfo* info)
{
    const GstDiscovererResult result = gst_discoverer_info_get_result(info);
    const GstClockTime length = gst_discoverer_info_get_duration(info);
    const bool opens = result == GST_DISCOVERER_OK || result == GST_DISCOVERER_MISSING_PLUGINS;
    return std::chrono::nanoseconds(opens && GST_CLOCK_TIME_IS_VALID(length) ? length : 0);
}

}  // namespace

void MovieProbe::probe(const QString& path)
{
    if (thread()->isInterruptionRequested() || !QFileInfo(path).isFile() || !gst_init_check(nullptr, nullptr, nullptr))
        return;
    g_autoptr(GstDiscoverer) discoverer = gst_discoverer_new(LongestProbe, nullptr);
    if (!discoverer)
        return;
    g_autoptr(GstDiscovererInfo) info =
        gst_discoverer_discover_uri(discoverer, QUrl::fromLocalFile(path).toEncoded().constData(), nullptr);
    if (info && lengthOf(info).count() > 0)
        emit opened(path, std::chrono::floor<std::chrono::seconds>(lengthOf(info)));
}

}  // namespace lumivesta
