#pragma once

namespace lumivesta {

inline namespace LumivestaLightModule {
/// Above 0: the web remote offers the playlists' songs.
inline int ShareMusic = 0;

/// 0 or above: the web remote offers the movie library.
inline int ShareMovies = 0;

/// Above 0: the web remote offers the scenarios.
inline int UseScenarios = 0;
}  // namespace LumivestaLightModule

void readSharingPreferences();

}  // namespace lumivesta
