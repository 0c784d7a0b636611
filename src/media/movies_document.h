#pragma once

#include "core/document.h"

namespace lumivesta {

inline namespace LumivestaLightModule {
/// The movie library.
inline Document* LumivestaMoviesXML = nullptr;
inline QString LumivestaMoviesXMLFile;
}  // namespace LumivestaLightModule

/// Loads the document, or builds the empty one in memory.
/// @throws UnreadableDocument
void openMoviesDocument();

bool SaveLumivestaMoviesXML();

/// The container of the `movie` records.
Element movieLibrary();

}  // namespace lumivesta
