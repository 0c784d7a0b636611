#include "web/sharing.h"

#include "core/prefs.h"

namespace lumivesta {

void readSharingPreferences()
{
    ShareMusic = prefs::number("sharemusic") > 0 ? 1 : 0;
    const double movies = prefs::number("sharemovies");
    ShareMovies = movies > 0 ? 1 : movies < 0 ? -1 : 0;
}

}  // namespace lumivesta
