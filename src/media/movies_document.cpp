#include "media/movies_document.h"

#include "core/prefs.h"

#include <QStringList>

namespace lumivesta {

QString Movie::path() const
{
    return QString::fromUtf8(QByteArray::fromBase64(attribute("location").toLatin1()));
}

void Movie::setPath(const QString& path) const
{
    constexpr int LineLength = 76;
    const QString encoded = path.toUtf8().toBase64();
    QStringList lines;
    for (qsizetype start = 0; start < encoded.size(); start += LineLength)
        lines << encoded.mid(start, LineLength);
    set("location", lines.join("\r\n"));
}

void openMoviesDocument()
{
    constexpr const char* RootName = "LumivestaMovies";
    LumivestaMoviesXMLFile = prefs::dataPath("Lumivesta_movies.xml");
    if (LumivestaMoviesXML->open(LumivestaMoviesXMLFile, RootName))
        return;
    const Element root = LumivestaMoviesXML->reset(RootName);
    root.append("movies");
    root.append("categories");
}

bool SaveLumivestaMoviesXML()
{
    return LumivestaMoviesXML->save(LumivestaMoviesXMLFile);
}

Element movieLibrary()
{
    return LumivestaMoviesXML->root().container("movies");
}

std::vector<Movie> allMovies()
{
    std::vector<Movie> movies;
    for (const pugi::xpath_node& movie : LumivestaMoviesXML->xml().select_nodes("/descendant::movie"))
        movies.emplace_back(movie.node());
    return movies;
}

}  // namespace lumivesta
