#pragma once

#include "ui/controls/panel.h"

namespace lumivesta {

class SongList;

/// The music section: choosing a song applies its light setting and plays it.
class LumivestaMusicListControler : public Panel {
    Q_OBJECT

public:
    LumivestaMusicListControler();

    SongList* const LumivestaMusicListBox;
};

inline namespace LumivestaLightModule {
inline PanelPointer<LumivestaMusicListControler> MyLumivestaMusicListControler;
}

/// The songs of every light setting.
void ShowLumivestaMusicList();

/// The playlist of the setting at that position, which can be added to and reordered.
void ShowLumivestaMusicList(int index);

}  // namespace lumivesta
