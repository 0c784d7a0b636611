#pragma once

#include "ui/controls/panel.h"

namespace lumivesta {

class StripedList;

/// The movie library, which takes dropped movies.
class LumivestaMovieListControler : public Panel {
    Q_OBJECT

public:
    LumivestaMovieListControler();

private:
    void appendNewMovies();

    StripedList* LumivestaMovieListBox;
};

inline namespace LumivestaLightModule {
inline PanelPointer<LumivestaMovieListControler> MyLumivestaMovieListControler;
}

void ShowLumivestaMovieList();

}  // namespace lumivesta
