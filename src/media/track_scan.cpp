#include "media/track_scan.h"

#include "media/playlist.h"

#include <QFileInfo>
#include <QUrl>

namespace lumivesta {

namespace {

constexpr QLatin1String LocalHost("file://localhost");

QString entryOf(XmlNode dictionary, const char* name, const QString& whenMissing = {})
{
    for (const XmlNode key : dictionary.children("key")) {
        if (qstrcmp(key.child_value(), name) == 0)
            return Element(key.next_sibling()).text();
    }
    return whenMissing;
}

}  // namespace

std::vector<Track> scanTracks(const QByteArray& propertyList)
{
    // Of a damaged list, the tracks in front of the damage still count.
    pugi::xml_document list;
    list.load_buffer(propertyList.constData(), propertyList.size());

    std::vector<Track> tracks;
    pugi::xpath_node_set dictionaries = list.select_nodes("//dict");
    dictionaries.sort();
    for (const pugi::xpath_node& dictionary : dictionaries) {
        const XmlNode track = dictionary.node();
        const QString url = entryOf(track, "Location");
        const QFileInfo file(QUrl::fromPercentEncoding(url.mid(LocalHost.size()).toUtf8()));
        if (url.startsWith(LocalHost) && file.isAbsolute() && file.exists())
            tracks.push_back(
                {file.filePath(), entryOf(track, "Name", file.fileName()), entryOf(track, "Artist", UnknownArtist)});
    }
    return tracks;
}

}  // namespace lumivesta
