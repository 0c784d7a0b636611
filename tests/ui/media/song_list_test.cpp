#include "core/light_state.h"
#include "media/player.h"
#include "media/track_scan.h"
#include "settings/apply.h"
#include "settings/setting_records.h"
#include "support/ui/app_fixture.h"
#include "ui/media/song_list.h"

#include <QDir>
#include <QMimeData>

namespace lumivesta {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SongListTest : public AppTest {
protected:
    SongListTest()
    {
        start();
        AddLumivestaLightSetting();
        list.showPlaylist(0);
        list.resize(400, 300);
        list.show();
        QObject::connect(&list, &SongList::songChosen, [this](int row) { chosen << row; });
    }

    bool dropFiles(const QStringList& names)
    {
        QList<QUrl> urls;
        for (const QString& name : names)
            urls << QUrl::fromLocalFile(makeTone(name, 30s));
        QMimeData data;
        data.setUrls(urls);
        return drop(list.viewport(), {10, 10}, data);
    }

    /// The songs as "name/artist", after checking that the rows show what the file holds.
    QStringList songs() const
    {
        QStringList shown;
        for (int row = 0; row < list.rowCount(); ++row) {
            shown << list.cell(row, SongList::NameColumn) + '/' + list.cell(row, SongList::ArtistColumn);
            const QString song = "//song[" + QString::number(row + 1) + ']';
            EXPECT_EQ(stored(qPrintable("concat(" + song + "/@name, '/', " + song + "/@artist)")), shown.last());
        }
        EXPECT_EQ(stored("count(//song)"), QString::number(shown.size()));
        return shown;
    }

    SongList list{nullptr};
    QList<int> chosen;
};

TEST_F(SongListTest, TakesDroppedSoundFilesAndTracks)
{
    EXPECT_FALSE(dropFiles({"notes.txt"}));
    EXPECT_TRUE(dropFiles({"a b.wav", "film.m4v", "c.MP3"}));

    const QString home = QDir::homePath();
    const auto track = [](const QString& entries, const QString& url) {
        return "<dict>" + entries + "<key>Location</key><string>" + url + "</string></dict>";
    };
    const QString named = "<key>Name</key><string>R&#38;B</string>\n<key>Artist</key> <string>&lt;Us&gt;</string>";
    QMimeData tracks;
    tracks.setData(TrackDropType,
                   ("<?xml version='1.0'?><plist><dict>" + track("", "file://localhost" + home + "/a%20b.wav") +
                    track(named, "file://localhost" + home + "/gone.wav") + track(named, "file://" + home + "/c.MP3") +
                    track(named, "file://localhost" + home + "/c.MP3") + "</dict></plist>")
                       .toUtf8());
    EXPECT_TRUE(drop(list.viewport(), {10, 10}, tracks));

    EXPECT_THAT(songs(),
                ElementsAre("a b.wav/Unknown artist", "c.MP3/Unknown artist", "a b.wav/Unknown artist", "R&B/<Us>"));
    EXPECT_EQ(stored("//song[3]/@location"), home + "/a b.wav");
    EXPECT_THAT(chosen, IsEmpty());
}

TEST_F(SongListTest, ThePlayingSongKeepsItsPlaceThroughMovesAndRemovals)
{
    dropFiles({"a.wav", "b.wav", "c.wav", "d.wav"});
    SetLumivestaLightSetting(0, 1);
    const auto move = [this](int row, int gap) {
        drop(list.viewport(), {10, gap * list.cellRect(0, 1).height()}, *list.dragData(row));
    };
    const auto remove = [this](int row) {
        list.selectRow(row);
        list.removeSelectedSong();
    };

    move(0, 4);  // b c d a
    EXPECT_EQ(LumivestaLightSongIndex, 0);
    move(0, 2);  // c b d a
    EXPECT_EQ(LumivestaLightSongIndex, 1);
    remove(0);
    EXPECT_EQ(LumivestaLightSongIndex, 0);
    remove(0);
    list.removeSelectedSong();
    EXPECT_THAT(songs(), ElementsAre("d.wav/Unknown artist", "a.wav/Unknown artist"));
    EXPECT_THAT(chosen, IsEmpty());
    EXPECT_EQ(ActiveSongName, "b.wav");

    PlayNextSong();
    EXPECT_EQ(ActiveSongName, "d.wav");
}

TEST_F(SongListTest, AClickOrAKeyChoosesButAPressAloneDoesNot)
{
    dropFiles({"a.wav", "b.wav"});
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, list.cellRect(0, 1).center());
    EXPECT_THAT(chosen, IsEmpty());
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, list.cellRect(0, 1).center());
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, {10, 200});
    EXPECT_THAT(chosen, ElementsAre(0, 1, -1));
}

}  // namespace
}  // namespace lumivesta
