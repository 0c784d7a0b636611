#pragma once

#include "core/document.h"

namespace lumivesta {

/// An entry of the movie library.
struct Movie : Element {
    using Element::Element;

    QString id() const { return attribute("id"); }
    QString name() const { return attribute("name"); }
    /// The length in whole seconds.
    int dur() const { return integer("dur"); }

    /// The file's absolute path, which `location` holds in Base64.
    QString path() const;
    void setPath(const QString& path) const;
};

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

/// Every movie, in the order in which they were added.
std::vector<Movie> allMovies();

}  // namespace lumivesta
