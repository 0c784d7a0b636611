#include "media/movies_document.h"

#include "core/prefs.h"

namespace lumivesta {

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

}  // namespace lumivesta
