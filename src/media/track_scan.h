#pragma once

#include <QString>
#include <vector>

namespace lumivesta {

/// The drop type of tracks that are dragged out of a music library, as an XML property list.
inline constexpr const char* TrackDropType = "application/x-itun";

struct Track {
    QString file;
    QString name;
    QString artist;
};

/// The tracks of such a list whose files exist on this computer, in their order.
std::vector<Track> scanTracks(const QByteArray& propertyList);

}  // namespace lumivesta
