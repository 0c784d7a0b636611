#include "core/light_state.h"
#include "media/movies_document.h"
#include "media/player.h"
#include "media/playlist.h"
#include "settings/setting_records.h"
#include "support/ui/app_fixture.h"
#include "support/web_client.h"
#include "ui/media/song_list.h"

#include <QDir>
#include <QMimeData>
#include <QProcess>
#include <unistd.h>

namespace lumivesta {
namespace {

using ::testing::ElementsAre;

class MediaPanels : public AppTest {
protected:
    MediaPanels()
    {
        prefs::setprefsvalue("showmusic", "1");
        prefs::setprefsvalue("usemovies", "1");
    }
};

QStringList rowsOf(const StripedList* list, int firstColumn)
{
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        QStringList cells;
        for (int column = firstColumn; column < list->columnCount(); ++column)
            cells << list->cell(row, column);
        rows << cells.join('|');
    }
    return rows;
}

bool dropFiles(QWidget* target, const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    QMimeData data;
    data.setUrls(urls);
    return drop(target, {10, 10}, data);
}

QString makeMovie(const QString& fileName, const QString& seconds)
{
    QString path = QDir::home().filePath(fileName);
    EXPECT_EQ(QProcess::execute("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "color=s=32x32:r=5:d=" + seconds, path}),
              0);
    return path;
}

TEST_F(MediaPanels, TheMusicSectionListsEverySongAndAPlaylistItsOwn)
{
    start();
    for (const char* name : {"Dinner", "Silent", "Party"})
        renameLightSetting(AddLumivestaLightSetting(), name);
    const QString song = makeTone("song.wav", 60s);
    AddSongToLightSetting(song, 0, "Soup", "Cook");
    AddSongToLightSetting(song, 2, "First", "Band");
    AddSongToLightSetting(song, 2, "Second", "Band");

    clickRow(tags::Music);
    auto* list = control<SongList>("LumivestaMusicListBox");
    EXPECT_THAT(rowsOf(list, 1), ElementsAre("Soup|Cook|Dinner", "First|Band|Party", "Second|Band|Party"));
    EXPECT_FALSE(dropFiles(list, {song}));
    EXPECT_FALSE(drop(list, {10, 0}, *list->dragData(2)));
    clickCell(list, 2, SongList::NameColumn);
    EXPECT_EQ(ActiveSettingName + '|' + ActiveSongName, "Party|Second");
    EXPECT_TRUE(MoviePlayer1->isPlaying());

    clickRow(tags::Playlist.tagOf(2));
    list = control<SongList>("LumivestaMusicListBox");
    EXPECT_TRUE(dropFiles(list, {song}));
    EXPECT_TRUE(drop(list, {10, 0}, *list->dragData(1)));
    EXPECT_THAT(rowsOf(list, 1), ElementsAre("Second|Band|Party", "First|Band|Party", "song.wav|Unknown artist|Party"));
    clickCell(list, 1, SongList::NameColumn);
    EXPECT_EQ(ActiveSongName, "First");
}

TEST_F(MediaPanels, TheLibraryTakesEachRealMovieOnceEvenAfterItsListHasClosed)
{
    const QString longName = "Sommar på ön " + QString(60, 'x');
    const QString holiday = makeMovie(longName + ".part 1.mp4", "62.6");
    const QString clip = makeMovie("clip.mov", "2");
    const QString broken = QDir::home().filePath("broken.mp4");
    putFile(broken, "Not a movie");
    const QString cut = QDir::home().filePath("cut.mp4");
    putFile(cut, fileBytes(holiday).left(200));

    start();
    clickRow(tags::Movies);
    auto* list = control<StripedList>("LumivestaMovieListBox");
    EXPECT_FALSE(dropFiles(list, {makeTone("song.m4a", 1s)}));
    EXPECT_TRUE(dropFiles(list, {broken, cut, QDir::home().filePath("gone.mp4"), holiday, holiday}));
    EXPECT_EQ(list->rowCount(), 0) << "the drop waited for the files";
    ASSERT_TRUE(eventually([&] { return list->rowCount() > 0; }, 60s));
    dropFiles(list, {holiday, clip});
    clickRow(tags::Music);
    ASSERT_TRUE(eventually([] { return allMovies().size() > 1; }, 60s));

    start();
    clickRow(tags::Movies);
    EXPECT_THAT(rowsOf(control<StripedList>("LumivestaMovieListBox"), 0),
                ElementsAre(longName + "|0:01:02", "clip|0:00:02"));
    const Movie movie = allMovies()[0];
    EXPECT_EQ(movie.path(), holiday);
    EXPECT_EQ(movie.attribute("location").indexOf("\r\n"), 76);
    EXPECT_EQ(movie.attribute("rating") + movie.attribute("views"), "00");
    EXPECT_NE(movie.id(), allMovies()[1].id());

    EXPECT_THAT(webGet("/movies").body.toStdString(), ::testing::HasSubstr(longName.toStdString()));
    EXPECT_EQ(webGet("/movies?id=1").body, fileBytes(holiday));
}

TEST_F(MediaPanels, AFileWhoseNameNoDocumentCanKeepIsRefusedInALine)
{
    start();
    renameLightSetting(AddLumivestaLightSetting(), "Dinner");
    const QString tone = makeTone("tone.wav", 1s);
    const QString movie = makeMovie("clip.mp4", "2");
    // A byte that is no character, and a character that XML cannot carry; the system takes both in a name.
    const auto dropNamed = [&](QWidget* list, const QString& file, std::initializer_list<QByteArray> names) {
        QList<QUrl> urls{QUrl::fromLocalFile(file)};
        for (const QByteArray& name : names) {
            const QByteArray path = QFile::encodeName(QDir::homePath()) + '/' + name;
            EXPECT_EQ(link(QFile::encodeName(file), path), 0);
            urls << QUrl::fromEncoded("file://" + QUrl::toPercentEncoding(path, "/"));
        }
        QMimeData data;
        data.setUrls(urls);
        return drop(list, {10, 10}, data);
    };
    const auto refusal = [](const QString& shown) {
        return "Lumivesta can not keep the name of " + QDir::homePath() + '/' + shown +
               ", so it was not added. Rename the file, then add it again.";
    };

    AddSongToLightSetting(tone, 0);
    clickRow(tags::Playlist.tagOf(0));
    EXPECT_TRUE(dropNamed(control("LumivestaMusicListBox"), tone, {"a\xFF.wav", "b\x01.wav"}));
    EXPECT_THAT(messages.take(), ElementsAre(refusal("a\uFFFD.wav"), refusal("b\uFFFD.wav")));
    EXPECT_EQ(stored("concat(count(//song), //song[2]/@location)"), "2" + tone);

    clickRow(tags::Movies);
    EXPECT_TRUE(dropNamed(control("LumivestaMovieListBox"), movie, {"c\xFF.mp4"}));
    EXPECT_THAT(messages.take(), ElementsAre(refusal("c\uFFFD.mp4")));
    ASSERT_TRUE(eventually([] { return !allMovies().empty(); }, 60s));
    QCoreApplication::processEvents();
    EXPECT_EQ(allMovies().size(), 1);
    EXPECT_EQ(allMovies()[0].path(), movie);
}

}  // namespace
}  // namespace lumivesta
