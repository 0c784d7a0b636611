#include "ui/media/music_list.h"

#include "core/ui_texts.h"
#include "settings/apply.h"
#include "ui/main/main_window.h"
#include "ui/media/song_list.h"

namespace lumivesta {

namespace {

SongList* showEmptyMusicList()
{
    MyLumivestaMusicListControler.close();
    MyLumivestaMusicListControler = new LumivestaMusicListControler;
    mainWindow()->showPanel(MyLumivestaMusicListControler.get());
    return MyLumivestaMusicListControler->LumivestaMusicListBox;
}

}  // namespace

LumivestaMusicListControler::LumivestaMusicListControler()
    : Panel({620, 212}), LumivestaMusicListBox(makeControl<SongList>(this, "LumivestaMusicListBox", t_Music()))
{
    place(LumivestaMusicListBox, rect(), Anchor::All);
    LumivestaMusicListBox->setFrameShape(QFrame::NoFrame);
    LumivestaMusicListBox->showSettingColumn();
    connect(LumivestaMusicListBox, &SongList::songChosen, lifetime(), [this](int row) {
        if (const Song song = LumivestaMusicListBox->songAt(row))
            SetLumivestaLightSetting(song.setting().index(), song.index());
    });
}

void ShowLumivestaMusicList()
{
    showEmptyMusicList()->showAllSongs();
}

void ShowLumivestaMusicList(int index)
{
    showEmptyMusicList()->showPlaylist(index);
}

}  // namespace lumivesta
