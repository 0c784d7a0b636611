#include "alarm/alarm_document.h"
#include "alarm/alarm_records.h"
#include "core/ui_texts.h"
#include "schedule/schedule_log.h"
#include "schedule/sun_times.h"
#include "support/opened_urls.h"
#include "support/ui/app_fixture.h"
#include "ui/controls/striped_list.h"
#include "ui/main/source_list_contents.h"
#include "ui/prefs/prefs_window.h"
#include "ui/prefs/update_check.h"
#include "units/level_senders.h"
#include "web/sharing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTcpSocket>

namespace lumivesta {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Preferences : public AppTest {
protected:
    /// The control, after the preferences have been opened and turned to its page.
    template <typename Control = QWidget>
    static Control* reach(const char* name)
    {
        turnPreferencesTo(name);
        return control<Control>(name);
    }

    static void closePreferences() { control("PrefsWindow")->close(); }
    static void type(const char* name, const QString& text) { typeInto(reach<QLineEdit>(name), text); }

    static QString pref(const char* key) { return stored(QByteArray("//") + key, "Lumivesta_prefs.xml"); }
    static QString alarm(const char* xpath) { return stored(xpath, "Lumivesta_alarm.xml"); }

    static bool listensOn(int port)
    {
        QTcpSocket socket;
        socket.connectToHost("10.99.0.1", port);
        return socket.waitForConnected();
    }

    /// Cancels the open file dialog when the path is empty.
    static void answerFileDialog(const char* dialogName, const QString& path)
    {
        auto* dialog = control<QFileDialog>(dialogName);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setText(path);
        QTest::keyClick(name, path.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
    }

    static void addRecipient(const char* button, const QString& address)
    {
        click(reach(button));
        typeInto(control<QLineEdit>("newemailfld"), address);
        QTest::keyClick(control("newemailfld"), Qt::Key_Return);
    }

    static QStringList rows(const char* name)
    {
        const auto* list = control<StripedList>(name);
        QStringList texts;
        for (int row = 0; row < list->rowCount(); ++row)
            texts << list->cell(row, 0);
        return texts;
    }
};

TEST_F(Preferences, EverySwitchIsStoredTakesEffectAndShowsAgain)
{
    const auto hasSection = [](int tag) { return sectionRow(tag) != nullptr; };
    const struct {
        const char* box;
        const char* key;
        const char* off;
        std::function<bool()> inEffect;
    } switches[] = {
        {"WebCheckBox", "web", "0", [] { return listensOn(8080); }},
        {"LogWebCheckBox", "logweb", "0"},
        {"ShareMusicCheckBox", "sharemusic", "-1", [] { return ShareMusic > 0; }},
        {"AutoUpdateCheckBox", "autoupdate", "-1"},
        {"LogarithmCheckBox", "LogarithmScales", "-1", [] { return LogarithmScales == 1; }},
        {"DSTCheckBox", "DST", "0", [] { return IsDaylightSavingsTime; }},
        {"logschCheckBox", "logsch", "0", [] { return logsch; }},
        {"ScenariosCheckBox", "usescenarios", "-1", [&] { return hasSection(tags::Scenarios) && UseScenarios > 0; }},
        {"MusicCheckBox", "showmusic", "-1", [&] { return hasSection(tags::Music); }},
        {"MoviesCheckBox", "usemovies", "-1", [&] { return hasSection(tags::Movies); }},
        {"ShareMoviesCheckBox", "sharemovies", "-1", [] { return ShareMovies >= 0; }},
        {"UseAlarmCheckbox", "ipalarm", "-1", [&] { return hasSection(tags::Alarm) && AlarmState != ArmState::Off; }},
        {"MonitorCamsCheckBox", "monitorcams", "-1", [] { return MonitorCams; }},
        {"MonitorCamAccessCheckBox", "camaxs", "-1", [] { return MonitorCamAxs; }},
    };
    prefs::setprefsvalue("sabotageemail", "me@home.example");
    prefs::setprefsvalue("camaxsemail", "me@home.example");
    for (const auto& row : switches)
        prefs::setprefsvalue(row.key, row.off);
    // Without a feed there would be nothing to switch.
    UpdateFeed = QUrl("http://10.99.0.1:9/");
    start();

    for (const auto& row : switches) {
        for (const bool on : {true, false, true}) {
            SCOPED_TRACE(std::string(row.box) + (on ? " on" : " off"));
            auto* box = reach<QCheckBox>(row.box);
            ASSERT_NE(box->isChecked(), on);
            if (on)
                click(box);
            else
                QTest::keyClick(box, Qt::Key_Space);
            EXPECT_EQ(pref(row.key), on ? "1" : row.off);
            EXPECT_TRUE(!row.inEffect || row.inEffect() == on);
            closePreferences();
        }
    }
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(Preferences, EveryFieldIsStoredByQuittingAndSecretsAreMasked)
{
    const struct {
        const char* field;
        const char* xpath;
        bool secret = false;
    } fields[] = {
        {"PasswordFld", "//password", true},
        {"lngFld", "//Longitude"},
        {"latFld", "//Latitude"},
        {"AlarmCodeFld", "//apw", true},
        {"SabotageEmailfld", "//sabotageemail"},
        {"CamAccessEmailfld", "//camaxsemail"},
        {"SmtpServerFld", "//emails/@smtp"},
        {"SmtpPortFld", "//emails/@port"},
        {"SmtpFromFld", "//emails/@from"},
        {"SmtpUserFld", "//emails/@un"},
        {"SmtpPasswordFld", "//emails/@pw", true},
    };
    start();
    for (const auto& row : fields)
        type(row.field, QString("<'&> ") + row.field);
    click(reach("SmtpAuthCheckBox"));
    click(reach("SmtpSecureCheckBox"));
    click(reach("SmtpSecureCheckBox"));

    start();
    for (const auto& row : fields) {
        const QString typed = QString("<'&> ") + row.field;
        EXPECT_EQ(alarm(row.xpath) + stored(row.xpath, "Lumivesta_prefs.xml"), typed);
        EXPECT_EQ(reach<QLineEdit>(row.field)->text(), typed);
        EXPECT_EQ(reach<QLineEdit>(row.field)->displayText() != typed, row.secret) << row.field;
    }
    EXPECT_EQ(alarm("concat(//emails/@auth, //emails/@ssl)"), "10");
    EXPECT_TRUE(reach<QCheckBox>("SmtpAuthCheckBox")->isChecked());
    EXPECT_FALSE(reach<QCheckBox>("SmtpSecureCheckBox")->isChecked());
}

TEST_F(Preferences, OnlyAUsablePortIsStoredAndItCountsFromTheNextStart)
{
    start();
    choose(reach<QComboBox>("PortPopup"), 2);
    EXPECT_EQ(pref("port"), "8081");
    EXPECT_EQ(control<QLabel>("UrlLabel")->text(), "http://10.99.0.1:8081/");
    EXPECT_TRUE(listensOn(8080));

    for (const auto& [typed, kept] : {std::pair{"1024", "8081"}, {"x", "8081"}, {"65536", "6553"}, {"1025", "1025"}}) {
        type("PortFld", typed);
        EXPECT_EQ(pref("port"), kept);
        QTest::keyClick(control("PortFld"), Qt::Key_Return);
        EXPECT_EQ(control<QLineEdit>("PortFld")->text(), kept);
    }
    click(control("WebCheckBox"));
    EXPECT_FALSE(control<QLabel>("UrlLabel")->text().contains("http"));
    click(control("WebCheckBox"));
    EXPECT_FALSE(listensOn(8080));
    EXPECT_TRUE(listensOn(1025));
}

TEST_F(Preferences, MoviesThatAreSwitchedOffAreNotShared)
{
    prefs::setprefsvalue("sharemovies", "1");
    const auto expectUnshared = [] {
        EXPECT_EQ(pref("sharemovies"), "-1");
        EXPECT_EQ(ShareMovies, -1);
        EXPECT_FALSE(reach<QCheckBox>("ShareMoviesCheckBox")->isChecked());
        EXPECT_FALSE(control("ShareMoviesCheckBox")->isEnabled());
    };
    start();
    chooseMenuItem("Preferences");
    expectUnshared();
    click(reach("MoviesCheckBox"));
    click(reach("ShareMoviesCheckBox"));
    EXPECT_EQ(ShareMovies, 1);
    click(reach("MoviesCheckBox"));
    expectUnshared();
}

TEST_F(Preferences, TheSunTimesFollowThePlaceAndTheDaylightSaving)
{
    const TestClock clock(QDateTime({2026, 1, 1}, {12, 0}, Qt::UTC));
    start();
    ShowPrefsWindow(PrefsTab::General);
    const auto* suntimes = control<QLabel>("suntimes");
    type("lngFld", "-74.0");
    type("latFld", "40.7");
    EXPECT_EQ(suntimes->text(), t_LngLatDesc() + "\n\nSunrise today: 07:25:15\nSunset today: 16:43:46");
    click(control("DSTCheckBox"));
    EXPECT_EQ(suntimes->text(), t_LngLatDesc() + "\n\nSunrise today: 08:25:15\nSunset today: 17:43:46");
}

TEST_F(Preferences, TheLogButtonsRevealALogOfTheirKindOrElseTheFolder)
{
    const TestClock clock(QDateTime({2026, 1, 1}, {12, 0}));
    OpenedUrls opened("file");
    start();
    putFile(prefs::dataPath("Logs/2601_schedule.log"), "");
    click(reach("ScheduleLogButton"));
    click(reach("WebLogButton"));
    // Without a file manager to select the item, the folder around it opens.
    EXPECT_THAT(opened.urls,
                ElementsAre(QUrl::fromLocalFile(prefs::dataPath("Logs")), QUrl::fromLocalFile(prefs::prefsfolder())));
}

TEST_F(Preferences, ACameraNoticeNeedsItsSwitchAndAnAddress)
{
    start();
    for (const auto& [box, field, flag] : {std::tuple{"MonitorCamsCheckBox", "SabotageEmailfld", &MonitorCams},
                                           {"MonitorCamAccessCheckBox", "CamAccessEmailfld", &MonitorCamAxs}}) {
        click(reach(box));
        EXPECT_FALSE(*flag);
        type(field, "ab@c.de");
        EXPECT_FALSE(*flag);
        type(field, "abc@d.ef");
        EXPECT_TRUE(*flag);
        click(reach(box));
        type(field, "abc@d.ef");
        EXPECT_FALSE(*flag);
    }
}

TEST_F(Preferences, TheAlarmGoesOnOnlyWithVlcWhichIsAskedForLast)
{
    const QString home = QDir::homePath();
    for (const char* program : {"/bin/vlc", "/my apps/vlc"}) {
        putFile(home + program, "");
        QFile::setPermissions(home + program, QFile::ReadOwner | QFile::ExeOwner);
    }
    putFile(home + "/notes.txt", "");
    const struct {
        QString known, searchPath;
        std::optional<QString> answer;
        QString found;
    } cases[] = {
        {home + "/my\\ apps/vlc", home + "/bin", {}, home + "/my\\ apps/vlc"},
        {home + "/gone", home + "/bin", {}, home + "/bin/vlc"},
        {"", home, home + "/my apps/vlc", home + "/my\\ apps/vlc"},
        {"", home, home + "/notes.txt", ""},
        {home + "/gone", home, "", ""},
    };
    start();
    for (const auto& row : cases) {
        SCOPED_TRACE((row.known + ", " + row.answer.value_or("not asked")).toStdString());
        prefs::setprefsvalue("vlcloc", row.known);
        qputenv("PATH", row.searchPath.toUtf8());
        auto* box = reach<QCheckBox>("UseAlarmCheckbox");
        click(box);
        if (row.answer)
            answerFileDialog("VlcDialog", *row.answer);

        const bool on = !row.found.isEmpty();
        EXPECT_EQ(pref("vlcloc"), row.found);
        EXPECT_EQ(pref("ipalarm"), on ? "1" : "-1");
        EXPECT_EQ(AlarmState, on ? ArmState::Disarmed : ArmState::Off);
        EXPECT_EQ(box->isChecked(), on);
        EXPECT_EQ(messageBoxOwners(), on ? QStringList() : QStringList{"PrefsWindow"});
        EXPECT_EQ(dismissMessageBoxes(), on ? QStringList() : QStringList{t_VLCRequired()});
        if (on)
            click(box);
    }
}

TEST_F(Preferences, TheRecordingsFolderIsMadeWhenThereIsNoneAndCanBeChosen)
{
    putFile(prefs::dataPath("Lumivesta_alarm.xml"), "<LumivestaAlarm/>");
    start();
    click(reach("UseAlarmCheckbox"));
    EXPECT_TRUE(control<QLineEdit>("RecLocFld")->text().endsWith("/Lumivesta IP Camera Recordings"));
    EXPECT_TRUE(QFileInfo(Alarmrecloc()).isDir());

    QDir::home().mkdir("front door");
    for (const QString& answer : {QDir::homePath() + "/front door", QString()}) {
        click(control("RecLocButton"));
        answerFileDialog("RecordingsDialog", answer);
    }
    EXPECT_EQ(control<QLineEdit>("RecLocFld")->text(), QDir::homePath() + "/front door");
    closePreferences();
    EXPECT_EQ(alarm("//@recloc"), QDir::homePath() + "/front\\ door");
}

TEST_F(Preferences, ARecipientIsRemovedFromTheListInWhichItIsSelected)
{
    start();
    addRecipient("BevelButton3", "a@b.");
    EXPECT_THAT(messageBoxOwners(), ElementsAre("PrefsWindow"));
    EXPECT_THAT(dismissMessageBoxes(), ElementsAre("Please enter a valid email address"));
    EXPECT_THAT(controlsNamed("EmailAddressWindow"), IsEmpty());
    addRecipient("BevelButton3", "o'neil@home.example");
    addRecipient("BevelButton1", " five");
    addRecipient("BevelButton1", "o'neil@home.example");
    EXPECT_THAT(rows("EmailListbox2"), ElementsAre(" five", "o'neil@home.example"));

    clickCell(control<StripedList>("EmailListbox2"), 1, 0);
    for (const char* remove : {"BevelButton2", "BevelButton2", "BevelButton4"})
        click(control(remove));
    closePreferences();
    EXPECT_EQ(alarm("count(//email)"), "2");
    reach("EmailListbox1");
    EXPECT_THAT(rows("EmailListbox1"), ElementsAre("o'neil@home.example"));
    EXPECT_THAT(rows("EmailListbox2"), ElementsAre(" five"));
}

TEST_F(Preferences, TheRecipientDialogTakesTheLatestModeAndOutlivesThePreferences)
{
    start();
    click(reach("BevelButton3"));
    typeInto(control<QLineEdit>("newemailfld"), "me@home.example");
    click(control("BevelButton1"));
    closePreferences();
    runFor(20ms);
    ASSERT_EQ(controlsNamed("EmailAddressWindow").size(), 1);
    QTest::keyClick(control("newemailfld"), Qt::Key_Return);
    EXPECT_THAT(rows("EmailListbox2"), ElementsAre("me@home.example"));

    click(control("BevelButton3"));
    EXPECT_EQ(control<QLineEdit>("newemailfld")->text(), "");
    typeInto(control<QLineEdit>("newemailfld"), "not@home.example");
    QTest::keyClick(control("newemailfld"), Qt::Key_Escape);
    EXPECT_THAT(controlsNamed("EmailAddressWindow"), IsEmpty());
    quit();
    EXPECT_EQ(alarm("concat(count(//email), ' ', //email/@mode)"), "1 2");
}

}  // namespace lumivesta
