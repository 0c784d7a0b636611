#include "alarm/alarm_state.h"
#include "media/music_following.h"
#include "platform/files.h"
#include "scenario/scenario_records.h"
#include "settings/setting_records.h"
#include "settings/zones.h"
#include "support/simulated_bridge.h"
#include "support/web_fixture.h"
#include "web/page_frame.h"
#include "web/sharing.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <fcntl.h>
#include <grp.h>
#include <list>
#include <stop_token>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lumivesta {

using ::testing::IsEmpty;
using ::testing::Not;

namespace {

/// The first group of every match.
QString matches(const QByteArray& page, const char* pattern)
{
    QStringList found;
    for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(page))
        found << match.captured(1);
    return found.join(' ');
}

/// What stands between the header bar and the footer, with the random number replaced by "R".
QByteArray content(const WebReply& reply)
{
    const QString random = matches(reply.body, "rnd=(\\d{1,3})#").section(' ', 0, 0);
    QByteArray text = reply.body.left(reply.body.lastIndexOf("<div class=\"footer\">"));
    return text.mid(text.indexOf("</div>") + 6).replace("rnd=" + random.toUtf8() + '#', "rnd=R#");
}

const QByteArray Home = HomeMenu.toByteArray();
const QByteArray Odd = R"(<div class="mood_setting_list_odd">)";
const QByteArray Even = R"(<div class="mood_setting_list_even">)";
const QByteArray NotFound = "<html><p>404 Page Not Found</p></html>";

/// Folders so deep that the system cannot name what lies at their bottom, as a name has at most 4,096 bytes: a song,
/// reached as "deep/rest/song.mp3" from the home folder through a link half-way down. A name is no way to them, so
/// they are removed through the descriptors that made them.
class DeepFolders {
public:
    DeepFolders()
    {
        m_levels.emplace_back(
            open(QFile::encodeName(QDir::homePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        QByteArray upper, lower;
        for (int level = 1; level <= Depth; ++level) {
            const int above = m_levels.back().number();
            EXPECT_EQ(mkdirat(above, Step.constData(), 0755), 0);
            m_levels.emplace_back(openat(above, Step.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            (level <= Depth / 2 ? upper : lower) += (level == 1 || level == Depth / 2 + 1 ? "" : "/") + Step;
        }
        const OwnDescriptor song(openat(m_levels.back().number(), "song.mp3", O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        EXPECT_EQ(write(song.number(), "0123456789", 10), 10);
        EXPECT_EQ(symlinkat(upper.constData(), m_levels.front().number(), "deep"), 0);
        EXPECT_EQ(symlinkat(lower.constData(), m_levels[Depth / 2].number(), "rest"), 0);
    }
    ~DeepFolders()
    {
        unlinkat(m_levels.back().number(), "song.mp3", 0);
        unlinkat(m_levels[Depth / 2].number(), "rest", 0);
        unlinkat(m_levels.front().number(), "deep", 0);
        for (int level = Depth; level > 0; --level)
            unlinkat(m_levels[level - 1].number(), Step.constData(), AT_REMOVEDIR);
    }
    Q_DISABLE_COPY_MOVE(DeepFolders)

private:
    static constexpr int Depth = 18;
    inline static const QByteArray Step = QByteArray(250, 'd');
    std::vector<OwnDescriptor> m_levels;
};

}  // namespace

class WebPages : public WebTest {
protected:
    static Setting addSetting(const QString& id, const QStringList& songs = {})
    {
        const Setting setting = AddLumivestaLightSetting();
        setting.set("id", id);
        setting.set("name", "<" + id + ">");
        for (const QString& song : songs)
            AddSongToLightSetting(makeTone(song + ".wav", 60s), setting.index(), song, "R&B");
        return setting;
    }

    static void addMovie(const QString& name, const QString& path, int seconds = 0)
    {
        const Movie movie(movieLibrary().append("movie").node());
        movie.set("name", name);
        movie.set("dur", seconds);
        movie.setPath(path);
    }
};

TEST_F(WebPages, WithoutALoginEveryPageIsTheFormAndNothingActs)
{
    addSetting("L-1", {"song"});
    addMovie("movie", makeTone("movie.mp4", 1s));
    const Scenario scenario = addScenario("Dusk", 60'000, 0);
    ShareMusic = 1;
    prefs::setprefsvalue("password", "sesame");

    const std::pair<QByteArray, QByteArray> formActions[] = {
        {"/", "/"},
        {"/status", "/"},
        {"/lumivesta?mood=L-1&dim=10", "/lumivesta"},
        {"/zones", "/lumivesta"},
        {"/scenarios?scenario=" + scenario.id().toUtf8(), "/lumivesta"},
        {"/music?id=1&tkt=7815", "/music"},
        {"/movies?id=1", "/movies"},
    };
    for (const auto& [target, action] : formActions) {
        const WebReply reply = webGet(target, "Range: bytes=0-9\r\n");
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.header("Cache-Control"), "no-store, no-cache, must-revalidate");
        EXPECT_EQ(reply.body.indexOf("<link rel=\"stylesheet\""), 337);
        EXPECT_TRUE(reply.body.endsWith("</p>\n</div>\n</div>\n</body>\n</html>"));
        EXPECT_EQ(content(reply), R"(<div class="center_text"><form name="input" action=")" + action +
                                      R"(" method="post">Password:<br /><input type="password" name="pw" /><br />)"
                                      R"(<input type="submit" value="Submit" /></form></div>)");
    }
    EXPECT_EQ(Masterdimmer, 1);
    EXPECT_EQ(LastLumivestaLightSettingIndex, -1);
    EXPECT_FALSE(MyScenarioTimers->of(scenario).isPlaying());
}

TEST_F(WebPages, OnlyWhatIsSwitchedOnIsOffered)
{
    const auto rows = [] {
        return matches(webGet("/").body, R"re(list_(\w+"><a href="/\w+))re").remove("\"><a href=\"");
    };
    EXPECT_EQ(rows(), "odd/lumivesta even/zones odd/alarm even/status odd/movies");
    EXPECT_EQ(webGet("/music").status, 404);

    UseScenarios = ShareMusic = 1;
    ShareMovies = -1;
    AlarmState = ArmState::Off;
    EXPECT_EQ(rows(), "odd/lumivesta even/zones odd/scenarios even/status odd/music");
    addMovie("movie", makeTone("movie.mp4", 1s));
    EXPECT_EQ(webGet("/movies?id=1").body, "<html><p>404 Page Not Found</p></html>");
}

TEST_F(WebPages, AZoneLeadsToItsSettingsAndStaysInTheirLinks)
{
    AddLumivestaZONE();
    myzones().child(0).set("id", "Z'\"&");
    renameZone(0, "<Up & down>");
    EXPECT_EQ(content(webGet("/zones")),
              Home + Odd + R"(<a href="/lumivesta?zone=Z%27%22%26"><h2>&lt;Up &amp; down&gt;</h2></a></div></div>)");

    addSetting("L-1");
    addToZone(addSetting("L-2"), "Z'\"&");
    addToZone(addSetting("L 3"), "Z'\"&");
    const QByteArray page = content(webGet("/lumivesta?zone=Z%27%22%26&mood=l+3&dim=55"));
    EXPECT_TRUE(page.startsWith(R"(<div class="menu"><h1><a href="/zones">&lt; Back</a></h1></div>)" + Odd));
    const QByteArray link = R"(<a href="/lumivesta?zone=Z%27%22%26&mood=L%203&dim=)";
    const QByteArray tail = R"(&rnd=R#S1" name="S3">)";
    EXPECT_THAT(page, Holds("</div></div>" + Even + link + "100" + tail + "<h2> • &lt;L 3&gt; • </h2></a>\n" +
                            "<div class=\"dimmer\">\n\n" + link + "0" + tail + "<img src=\"a0a.png\"></a>\n\n" + link +
                            "10" + tail));
    EXPECT_EQ(matches(page, "(\\w+)\\.png"),
              "p0 p1 p2 p3 p4 p5 p6 p7 p8 p9 p10 a0a a1a a2a a3a a4a a5a a6 a7 a8 a9 a10");

    EXPECT_THAT(webGet("/lumivesta?zone=x'+or+'1'='1&mood=x'").body, Not(Holds("<h2>")));
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(WebPages, ARequestCarriesOutItsFirstAction)
{
    addSetting("L-1", {"a", "b", "c"}).set("effect", 0);
    const Setting following = addSetting("L-2", {"d", "e"});
    following.set("effect", MusicEffectBase + 11);
    following.music().set("mode", 2);
    settingAt(0).music().set("mode", -1);
    const struct {
        QByteArray query;
        double dimmer;
        int setting, song;
        bool playing;
    } steps[] = {
        {"next=1&mood=L-1&dim=10", 1, -1, 0, false},
        {"mood=none&dim=20", 0.2, -1, 0, false},
        {"mood=L-1&dim=101", 1, 0, 0, false},
        {"play=1&stop=1", 1, 0, 0, true},
        {"prev=1", 1, 0, 2, true},
        {"next=1&prev=1", 1, 0, 0, true},
        {"stop=1&next=2", 1, 0, 0, false},
        {"mood=L-1&songindex=1&dim=0", 0, 0, 1, true},
        {"volume=40&mood=L-2&dim=50", 0, 0, 1, true},
        {"volume=101&mood=L-1&songindex=3", 1, 0, 0, false},
        {"mood=L-2&songindex=1&dim=50", 0.5, 1, 1, true},
        // While the lights follow the music, the song goes on and the dimmer is kept.
        {"mood=L-2&dim=30", 0.3, 1, 1, true},
        {"mood=L-2&songindex=-1", 0.3, 1, 1, true},
        {"mood=L-1", 0.3, 0, 0, false},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(webGet("/lumivesta?" + step.query).status, 200);
        EXPECT_EQ(std::tuple(Masterdimmer, LastLumivestaLightSettingIndex, LumivestaLightSongIndex,
                             MoviePlayer1->isPlaying()),
                  std::tuple(step.dimmer, step.setting, step.song, step.playing))
            << step.query.constData();
    }
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(WebPages, ASettingChosenWhileABridgeRestsReachesItsLampsAsItsUnits)
{
    SimulatedUnit led{0, "LED5.1"};
    registerUnit(led);
    SimulatedBridge bridge;
    bridge.registerPaired();
    for (const auto& [id, level] : {std::pair{"L-1", 250}, {"L-2", 60}}) {
        const Setting setting = addSetting(id);
        const auto channel = setting.units().at(0).child<Channel>(0);
        channel.setOn(true);
        channel.setValue(level);
        const Bridge copy(setting.units().at(1));
        copy.lamp(1).setOn(true);
        copy.lamp(1).setColour({level * 100, 200, level});
    }

    webGet("/lumivesta?mood=L-1");
    webGet("/lumivesta?mood=L-2");
    EXPECT_EQ(bridge.takeLastStates(),
              (QMap<QString, QString>{{"4", R"({"bri":60,"hue":6000,"on":true,"sat":200,"transitiontime":4})"}}));
    EXPECT_EQ(led.levels[0], 60);
}

TEST_F(WebPages, TheRequestedSettingHasItsMusicControls)
{
    addSetting("L-1", {"Intro", "<Outro>"});
    addSetting("L-2").music().remove();
    EXPECT_THAT(webGet("/lumivesta?mood=L-1").body, Holds(R"(play=1&mood=L-1&)"));
    EXPECT_THAT(webGet("/lumivesta?mood=L-2").body, Not(Holds("play_control")));

    webGet("/lumivesta?mood=L-1&songindex=1");
    const QByteArray page = content(webGet("/lumivesta?volume=49.5&mood=L-1"));
    const QByteArray controls = page.left(page.indexOf(Even)).mid(page.indexOf("<div id=\"play_control\">"));
    EXPECT_THAT(
        controls,
        Holds(
            "<div id=\"play_control\">\n"
            R"(<div class="play_stop"><a href="?prev=1&mood=L-1&rnd=R#S0" name="S5">)"
            R"(<img src="bw.png" class="skipp" width="24"></a><a href="/lumivesta?stop=1&mood=L-1&rnd=R#S0" name="S4">)"
            R"(<img src="pause.png" id="play_pause" width="32"></a><a href="?next=1&mood=L-1&rnd=R#S0" name="S5">)"
            "<img src=\"fw.png\" class=\"skipp\" width=\"24\"></a></div>\n"
            R"(<div class="songs"><select name="songs" size="1" )"
            R"(onChange="location = this.options[this.selectedIndex].value;">)"
            "<option value=\"/lumivesta?mood=L-1&songindex=0&rnd=R#S0\" name=\"S2\">Intro • R&amp;B</option>\n"
            R"(<option selected value="/lumivesta?mood=L-1&songindex=1&rnd=R#S0" name="S2">)"
            "&lt;Outro&gt; • R&amp;B</option>\n</select></div>"
            R"(<div class="volume"><a href="/lumivesta?volume=0&mood=L-1&rnd=R#S0" name="S6"><img src="a0.png"></a>)"));
    EXPECT_EQ(matches(controls, "\"(a\\w+)\\.png"), "a0 a1a a2a a3a a4a a5a a6 a7 a8 a9 a10");
    EXPECT_TRUE(controls.endsWith("</a></div></div>"));
}

TEST_F(WebPages, AScenariosRowStartsIt)
{
    const Scenario scenario = addScenario("Dusk", 60'000, 0);
    const QByteArray list = webGet("/scenarios").body;
    EXPECT_FALSE(MyScenarioTimers->of(scenario).isPlaying());
    EXPECT_EQ(webGet(matches(list, R"re(href="([^"]+)"><h2>Dusk)re").toUtf8()).body, list);
    EXPECT_TRUE(MyScenarioTimers->of(scenario).isPlaying());
}

TEST_F(WebPages, SongsAreListedAndStreamedByPosition)
{
    ShareMusic = 1;
    addSetting("L-1", {"<a>"});
    addSetting("L-2", {"b", "gone"});
    ASSERT_TRUE(QFile::remove(settingAt(1).music().child<Song>(1).location()));
    EXPECT_THAT(
        content(webGet("/music?play=0&id=4")),
        Holds(Home + Odd + "<a href=\"music?play=0#S0\" name=\"S3\"><h2>&lt;a&gt;</h2></a></div>\n" +
              R"(<audio id="myAudio" autoplay="autoplay" controls="controls"><source src="music?id=1&tkt=7815" />)"
              R"(<embed height="50px" width="100px" src="music?id=1" /></audio>)" +
              Even));
    EXPECT_THAT(webGet("/music?id=0").body, Not(Holds("<audio")));

    putFile(settingAt(1).music().child<Song>(0).location(), "0123456789");
    const struct {
        QByteArray id, range;
        int status;
        QByteArray body;
    } cases[] = {
        {"2", "", 200, "0123456789"},  {"2", "bytes=0-", 206, "0123456789"},
        {"2", "bytes=-3", 206, "789"}, {"2", "bytes=10-", 416, ""},
        {"2", "bytes=5", 501, ""},     {"3", "", 404, "<html><p>404 Page Not Found</p></html>"},
    };
    for (const auto& c : cases) {
        const WebReply reply = webGet("/music?id=" + c.id, "Range: " + c.range + "\r\n");
        EXPECT_EQ(std::pair(reply.status, reply.body), std::pair(c.status, c.body)) << c.range.constData();
    }
}

TEST_F(WebPages, OnlySongsAndMoviesOutsideTheDataFolderStream)
{
    ShareMusic = 1;
    const QString home = QDir::homePath();
    putFile(home + "/clip.mp4", "0123456789");
    putFile(home + "/notes.txt", "0123456789");
    putFile(prefs::dataPath("inside.mp3"), "0123456789");
    ASSERT_TRUE(QFile::link(prefs::dataPath("Lumivesta_prefs.xml"), home + "/prefs.mp3"));
    ASSERT_TRUE(QFile::link(prefs::dataPath("inside.mp3"), home + "/inside.mp4"));
    ASSERT_TRUE(QFile::link(home + "/notes.txt", home + "/notes.mp3"));
    ASSERT_TRUE(QFile::link(home + "/clip.mp4", home + "/clip"));
    ASSERT_TRUE(QFile::link(home + "/clip", home + "/clip.txt"));
    ASSERT_TRUE(QFile::link(home + "/clip.txt", home + "/chain.mp3"));
    ASSERT_TRUE(QFile::link(home + "/notes.mp3", home + "/notes chain.mp4"));
    ASSERT_TRUE(QFile::link(prefs::dataPath("www"), home + "/folder.mp3"));
    ASSERT_TRUE(QFile::link(home + "/nowhere.mp3", home + "/dangling.mp3"));
    ASSERT_TRUE(QFileInfo(prefs::dataPath("Lumivesta_prefs.xml")).isFile());
    const Song song = addSetting("L-1", {"tone"}).music().child<Song>(0);
    const QByteArray tone = fileBytes(song.location()).mid(2, 4);
    ASSERT_TRUE(QFile::link(song.location(), home + "/song.txt"));
    const DeepFolders deep;
    const struct {
        QString path;
        const char* page;
        QByteArray body;
    } cases[] = {
        {song.location(), "music", tone},
        {home + "/clip.mp4", "music", "2345"},
        {home + "/clip.mp4", "movies", "2345"},
        {song.location(), "movies", ""},
        {prefs::dataPath("Lumivesta_prefs.xml"), "music", ""},
        {prefs::dataPath("www/../Lumivesta_alarm.xml"), "movies", ""},
        {prefs::dataPath("inside.mp3"), "music", ""},
        {home + "/prefs.mp3", "music", ""},
        {home + "/inside.mp4", "movies", ""},
        {home + "/notes.txt", "music", ""},
        {home + "/notes.mp3", "music", ""},
        {home + "/notes chain.mp4", "movies", ""},
        {home + "/song.txt", "music", tone},
        {home + "/clip", "music", "2345"},
        {home + "/chain.mp3", "movies", "2345"},
        {home + "/folder.mp3", "music", ""},
        {home + "/dangling.mp3", "music", ""},
        {"/etc/hostname", "movies", ""},
        {home + "/deep/rest/song.mp3", "music", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " as " + c.page);
        song.set("location", c.path);
        movieLibrary().node().remove_children();
        addMovie("movie", c.path);
        const WebReply reply = webGet(QByteArray("/") + c.page + "?id=1", "Range: bytes=2-5\r\n");
        if (c.body.isEmpty()) {
            EXPECT_EQ(std::pair(reply.status, reply.body), std::pair(404, NotFound));
        } else {
            EXPECT_EQ(std::pair(reply.status, reply.body), std::pair(206, c.body));
        }
    }
    // The type is that of the file that is sent.
    song.set("location", home + "/clip");
    EXPECT_EQ(webGet("/music?id=1").header("Content-Type"), "video/mp4");
}

/// Swaps two names, whatever they hold, as fast as it can until it is stopped, or at the latest after five seconds.
/// Then the first name holds again what it held, and a reader that a FIFO held is let go.
class Swapper {
public:
    Swapper(const QString& first, const QString& second)
        : m_thread([first = QFile::encodeName(first), second = QFile::encodeName(second)](std::stop_token stop) {
              const auto swap = [&] { renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE); };
              bool swapped = false;
              for (const auto end = std::chrono::steady_clock::now() + 5s;
                   !stop.stop_requested() && std::chrono::steady_clock::now() < end; swapped = !swapped)
                  swap();
              if (swapped)
                  swap();
              struct stat status {};
              if (lstat(second, &status) == 0 && S_ISFIFO(status.st_mode))
                  close(open(second, O_WRONLY | O_NONBLOCK | O_CLOEXEC));
          })
    {
    }

private:
    std::jthread m_thread;
};

TEST_F(WebPages, ASongOrMovieSwappedWhileItIsAskedForIsSentOnlyAsItWasJudged)
{
    ShareMusic = 1;
    const QString path = QDir::home().filePath("clip.mp4");
    const QString other = QDir::home().filePath("other");
    AddSongToLightSetting(path, addSetting("L-1").index());
    addMovie("clip", path);
    putFile(path, "0123456789");

    enum class Intruder { LinkToThePreferences, Folder, Fifo };
    constexpr const char* IntruderNames[] = {"a link to the preferences", "a folder", "a FIFO"};
    const auto makeAt = [](const QString& name, Intruder intruder) {
        QFile::remove(name);
        QDir(name).removeRecursively();
        switch (intruder) {
        case Intruder::LinkToThePreferences:
            return QFile::link(prefs::dataPath("Lumivesta_prefs.xml"), name);
        case Intruder::Folder:
            return QDir().mkdir(name);
        case Intruder::Fifo:
            return mkfifo(QFile::encodeName(name), 0600) == 0;
        }
        return false;
    };
    const struct {
        const char* page;
        Intruder swappedIn;
    } cases[] = {
        {"music", Intruder::LinkToThePreferences},  {"music", Intruder::Folder},  {"music", Intruder::Fifo},
        {"movies", Intruder::LinkToThePreferences}, {"movies", Intruder::Folder}, {"movies", Intruder::Fifo},
    };
    // Each answer is the file as it was judged or the 404 of a missing one: never the preferences, never a failure,
    // and a FIFO never holds the main loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " swapped with " + IntruderNames[static_cast<int>(c.swappedIn)]);
        ASSERT_TRUE(makeAt(other, c.swappedIn));
        int sent = 0, missing = 0;
        QList<std::pair<int, QByteArray>> others;
        {
            const Swapper swapper(path, other);
            for (int round = 0; round < 50 && (round < 20 || sent == 0 || missing == 0); ++round) {
                std::list<WebClient> callers(10);
                for (WebClient& caller : callers)
                    caller.sendGet(QByteArray("/") + c.page + "?id=1", "Range: bytes=2-5\r\n");
                for (WebClient& caller : callers) {
                    const WebReply reply = caller.reply();
                    const auto answer = std::pair(reply.status, reply.body);
                    if (answer == std::pair(206, QByteArray("2345")))
                        ++sent;
                    else if (answer == std::pair(404, NotFound))
                        ++missing;
                    else
                        others << answer;
                }
            }
        }
        EXPECT_THAT(others, IsEmpty());
        EXPECT_GT(sent, 0);
        EXPECT_GT(missing, 0);
    }
}

TEST_F(WebPages, ALinkThatAnotherAccountMadeSendsOnlyWhatThatAccountCouldReadAndNeverARecording)
{
    // The program runs as root here; "nobody" stands for a household member who may write the shared folder, which is
    // the household's (the group "nogroup").
    constexpr uid_t Nobody = 65534;
    ShareMusic = 1;
    const QDir home = QDir::home();
    const auto make = [](const QString& path, mode_t mode, gid_t group = 0) {
        const QByteArray name = QFile::encodeName(path);
        if (!QFileInfo(path).isDir())
            putFile(path, "0123456789");
        return chown(name, 0, group) == 0 && chmod(name, mode) == 0;
    };
    const QString recordings = Alarmrecloc();
    ASSERT_TRUE(make(home.path(), 0755));
    ASSERT_TRUE(make(recordings, 0700));
    ASSERT_TRUE(make(recordings + "/song.mp4", 0600));
    for (const auto& [folder, folderMode, fileMode, group] : {std::tuple{"owner", 0755, 0600, 0},
                                                              {"private", 0700, 0644, 0},
                                                              {"music", 0755, 0644, 0},
                                                              {"band", 0750, 0640, 65534},
                                                              {"shared", 02770, 0644, 65534}}) {
        ASSERT_TRUE(home.mkpath(folder));
        ASSERT_TRUE(make(home.filePath(folder), folderMode, group));
        ASSERT_TRUE(make(home.filePath(folder) + "/song.mp4", fileMode, group));
    }
    ASSERT_TRUE(QFile::link(home.filePath("owner/song.mp4"), home.filePath("owner/alias.mp4")));
    ASSERT_TRUE(QFile::link(recordings, home.filePath("recordings")));
    const QString location = home.filePath("shared/album/song.mp4");
    AddSongToLightSetting(location, addSetting("L-1").index());
    addMovie("song", location);

    // What the link replaces (the song, or its folder), where it leads, who made it, whether the song is sent.
    const struct {
        const char* replaced;
        QString target;
        uid_t maker;
        bool sent;
    } cases[] = {
        {"album/song.mp4", recordings + "/song.mp4", Nobody, false},
        {"album/song.mp4", recordings + "/song.mp4", 0, false},
        {"album/song.mp4", home.filePath("recordings/song.mp4"), 0, false},
        {"album/song.mp4", home.filePath("music/../recordings/./song.mp4"), 0, false},
        {"album", recordings, 0, false},
        {"album/song.mp4", home.filePath("owner/song.mp4"), Nobody, false},
        // The owner's own link, but in a folder that the household may write, to a file that it may not read.
        {"album/song.mp4", home.filePath("owner/song.mp4"), 0, false},
        {"album/song.mp4", home.filePath("owner/alias.mp4"), Nobody, false},
        {"album/song.mp4", "../../owner/alias.mp4", Nobody, false},
        {"album", home.filePath("owner"), Nobody, false},
        {"album/song.mp4", home.filePath("private/song.mp4"), Nobody, false},
        // The owner's own link, in a folder that the household may write, to a file in a folder that it may not search.
        {"album/song.mp4", home.filePath("private/song.mp4"), 0, false},
        {"album/song.mp4", home.filePath("music/song.mp4"), Nobody, true},
        {"album", home.filePath("music"), Nobody, true},
        {"album/song.mp4", home.filePath("band/song.mp4"), Nobody, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 -> %2 by %3").arg(c.replaced, c.target).arg(c.maker).toStdString());
        const QString link = home.filePath(QString("shared/") + c.replaced);
        QFile::remove(home.filePath("shared/album"));
        QDir(home.filePath("shared/album")).removeRecursively();
        ASSERT_TRUE(home.mkpath(QFileInfo(link).path()));
        ASSERT_TRUE(QFile::link(c.target, link));
        ASSERT_EQ(lchown(QFile::encodeName(link), c.maker, c.maker), 0);
        for (const char* page : {"music", "movies"}) {
            const WebReply reply = webGet(QByteArray("/") + page + "?id=1", "Range: bytes=2-5\r\n");
            EXPECT_EQ(std::pair(reply.status, reply.body),
                      c.sent ? std::pair(206, QByteArray("2345")) : std::pair(404, NotFound))
                << page;
        }
    }

    // However the recordings folder is named where the alarm keeps it.
    QFile::remove(location);
    ASSERT_TRUE(QFile::link(recordings + "/song.mp4", location));
    for (const QString& named :
         {home.filePath("recordings"), home.filePath("music/../Videos/./") + QFileInfo(recordings).fileName() + '/'}) {
        setAlarmrecloc(named);
        EXPECT_EQ(webGet("/movies?id=1").status, 404) << named.toStdString();
    }
}

namespace {

/// A rename, a hard link, or a new folder where "from" is empty.
struct Move {
    QByteArray from, to;
    bool hardLink = false;
};

/// Makes the moves as a household member would, with his rights alone: true when each of them succeeded.
bool asAMember(uid_t member, gid_t household, const std::vector<Move>& moves)
{
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(1, &household) != 0 || setgid(household) != 0 || setuid(member) != 0)
            _exit(2);
        for (const Move& move : moves) {
            if ((move.from.isEmpty() ? mkdir(move.to, 0755) : rename(move.from, move.to)) != 0)
                _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST_F(WebPages, AFileMovedWhereTheHouseholdMayWriteIsSentOnlyWhenTheHouseholdMayReadIt)
{
    // The program runs as root here, for the owner; "nobody", in the group "nogroup", is a household member.
    constexpr uid_t Member = 65534;
    constexpr gid_t Household = 65534;
    ShareMusic = 1;
    const QDir home = QDir::home();
    const auto at = [&](const char* name) { return QFile::encodeName(home.filePath(name)); };
    const auto make = [&](const char* name, mode_t mode, uid_t owner = 0, gid_t group = 0) {
        if (!(mode & S_IFDIR))
            putFile(home.filePath(name), QByteArray(name).endsWith("rec.mp4") ? "a recording" : "0123456789");
        else if (!home.mkpath(name))
            return false;
        return chown(at(name), owner, group) == 0 && chmod(at(name), mode & ~S_IFMT) == 0;
    };
    const auto build = [&] {
        QDir(home.filePath("house")).removeRecursively();
        return make(".", S_IFDIR | 0755) && make("house", S_IFDIR | 02770, 0, Household) &&
               make("house/music/album", S_IFDIR | 02770, 0, Household) &&
               make("house/music", S_IFDIR | 02770, 0, Household) &&
               make("house/music/album/song.mp4", 0664, 0, Household) &&
               make("house/music/album/other.mp4", 0644, Member, Household) &&
               make("house/movies", S_IFDIR | 02770, 0, Household) &&
               make("house/movies/movie.mp4", 0644, 0, Household) &&
               make("house/recordings", S_IFDIR | 02770, 0, Household) && make("house/recordings/rec.mp4", 0600) &&
               make("house/links", S_IFDIR | 02770, 0, Household) &&
               QFile::link(home.filePath("old/rec.mp4"), home.filePath("house/links/old.mp4")) &&
               make("house/drop", S_IFDIR | 01777) && make("house/drop/mine.mp4", 0644, Member, Household) &&
               make("house/music/mine", S_IFDIR | 0700, 0, Household) &&
               make("house/music/mine/song.mp4", 0644, 0, Household) && make("old", S_IFDIR | 0700) &&
               make("old/rec.mp4", 0600) && make("old/open.mp4", 0644) &&
               symlink("../../old/open.mp4", at("house/links/open.mp4")) == 0 && make("own", S_IFDIR | 0755) &&
               make("own/film.mp4", 0600) &&
               (QFile::exists(home.filePath("own/alias.mp4")) ||
                QFile::link(home.filePath("own/film.mp4"), home.filePath("own/alias.mp4")));
    };
    setAlarmrecloc(home.filePath("house/recordings"));
    const int setting = addSetting("L-1").index();
    for (const char* song : {"house/music/album/song.mp4", "house/music/album/other.mp4", "house/drop/mine.mp4",
                             "own/film.mp4", "own/alias.mp4"})
        AddSongToLightSetting(home.filePath(song), setting);
    addMovie("movie", home.filePath("house/movies/movie.mp4"));
    addMovie("film", home.filePath("own/film.mp4"));

    // What the member does, and which songs and movies are then not found; every other one plays.
    const QByteArray recording = at("house/recordings/rec.mp4");
    const struct {
        const char* move;
        std::vector<Move> moves;
        std::vector<QByteArray> missing;
    } cases[] = {
        {"nothing", {}, {}},
        {"a recording renamed over a song", {{recording, at("house/music/album/song.mp4")}}, {"/music?id=1"}},
        {"a recording renamed over a movie", {{recording, at("house/movies/movie.mp4")}}, {"/movies?id=1"}},
        {"the album replaced by a folder that holds a recording",
         {{{}, at("house/music/new")},
          {recording, at("house/music/new/song.mp4")},
          {at("house/music/album"), at("house/music/was")},
          {at("house/music/new"), at("house/music/album")}},
         {"/music?id=1", "/music?id=2"}},
        {"the recordings folder moved onto the album's place",
         {{recording, at("house/recordings/song.mp4")},
          {at("house/music/album"), at("house/music/was")},
          {at("house/recordings"), at("house/music/album")},
          {{}, at("house/recordings")}},
         {"/music?id=1", "/music?id=2"}},
        {"the owner's link to an older recording moved onto a song's name",
         {{at("house/links/old.mp4"), at("house/music/album/song.mp4")}},
         {"/music?id=1"}},
        {"the owner's folder, which the household may not search, moved onto the album's place",
         {{at("house/music/album"), at("house/music/was")}, {at("house/music/mine"), at("house/music/album")}},
         {"/music?id=1", "/music?id=2"}},
        {"the owner's link to a file in a folder that the household may not search moved onto a song's name",
         {{at("house/links/open.mp4"), at("house/music/album/song.mp4")}},
         {"/music?id=1"}},
        {"a recording renamed over the member's own song in a sticky folder",
         {{recording, at("house/drop/mine.mp4")}},
         {"/music?id=3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        ASSERT_TRUE(build());
        ASSERT_TRUE(asAMember(Member, Household, c.moves));
        for (const QByteArray page : {"/music?id=1", "/music?id=2", "/music?id=3", "/music?id=4", "/music?id=5",
                                      "/movies?id=1", "/movies?id=2"}) {
            const WebReply reply = webGet(page, "Range: bytes=2-5\r\n");
            EXPECT_EQ(std::pair(reply.status, reply.body), std::ranges::count(c.missing, page)
                                                               ? std::pair(404, NotFound)
                                                               : std::pair(206, QByteArray("2345")))
                << page.constData();
        }
    }

    // Where the system lets a member link a file that he may not read, a hard link is judged as any other name.
    ASSERT_TRUE(build());
    ASSERT_EQ(unlink(at("house/music/album/song.mp4")), 0);
    ASSERT_EQ(link(recording, at("house/music/album/song.mp4")), 0);
    EXPECT_EQ(webGet("/music?id=1", "Range: bytes=2-5\r\n").status, 404);
}

TEST_F(WebPages, MoviesAreSearchedAndTheirLinksNeedNoCookie)
{
    const QString path = QDir::home().filePath(QString(80, u'é') + ".M4V");
    putFile(path, "frames");
    addMovie("Other", "/nowhere.mp4");
    addMovie("Tom & \"Jo\"", path);
    prefs::setprefsvalue("password", "sesame");

    const WebReply reply = webPost("/movies?play=1", "pw=sesame&find=M+%26");
    const QByteArray link = "movies?id=2&tkt=" + reply.header("Set-Cookie").mid(4, 32);
    EXPECT_THAT(reply.body,
                Holds("</form></div>" + Odd + "<a href=\"" + link + R"("><h2>Tom &amp; &quot;Jo&quot;</h2></a>)" +
                      R"(<p class="r"><a href="movies?play=1&find=M%20%26#S0" name="S3">)"));
    EXPECT_THAT(reply.body, Holds("/find?q=Tom%20%26%20%22Jo%22\""));
    EXPECT_THAT(reply.body, Holds("<source src=\"/movies?id=2\" type=\"video/mp4\" /></video></div></div>\n"));
    EXPECT_THAT(reply.body, Not(Holds("<script")));

    const WebReply movie = webGet("/" + link);
    EXPECT_EQ(movie.header("Content-Type"), "video/mp4");
    EXPECT_EQ(movie.body, "frames");
}

TEST_F(WebPages, StatusPagesTakeTurnsWhileEverythingElseGoesOn)
{
    SimulatedUnit silent(0, "CCD2.1");
    SimulatedUnit lit(1, "LED5.1");
    silent.silent = true;
    lit.levels[0] = 125;
    registerUnit(silent).set("name", "<Cellar>");
    unitRegistry().append("unit").set("type", "Hue");
    registerUnit(lit).channel(0).set("watt", 30.4);
    addMovie("long", "/a.mp4", 90'000);
    addMovie("short", "/b.mp4", 61);

    WebClient impatient, first, second;
    impatient.sendGet("/status");
    ASSERT_TRUE(eventually([&] { return !silent.frames.isEmpty(); }));
    first.sendGet("/status");
    second.sendGet("/status");
    impatient.socket.abort();
    EXPECT_EQ(webGet("/zones").status, 200);
    EXPECT_EQ(second.socket.bytesAvailable(), 0);

    for (WebClient* client : {&first, &second}) {
        const QByteArray page = content(client->reply());
        EXPECT_THAT(page, Holds(Odd + "<h3>Total energy consumption: 15.2W</h3></div>" + Even +
                                "<h3>&lt;Cellar&gt; (10.99.0.11) </h3><p>•No responce in "));
        EXPECT_GE(matches(page, "No responce in ([\\d.]+) sec").toDouble(), 2.5);
        EXPECT_THAT(page, Holds("Try again?</a></b></p></div>" + Odd + "<h3>Philips hue bridge</h3>"));
        EXPECT_THAT(page, Holds("(10.99.0.12) </h3><p>...Responce time: "));
        EXPECT_THAT(page, Holds("50% @ 15.2W"));
        EXPECT_THAT(page, Holds(Odd + "<h3>Movies</h3><p>Available movies: 2</p><p>Total movie duration:<br />" +
                                "1 days, 1 hours, 1 minutes and 1 seconds.</p></div>" + Even));
    }
    EXPECT_EQ(UDPResult, "");
}

}  // namespace lumivesta
