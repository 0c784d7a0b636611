#include "alarm/alarm_state.h"
#include "core/light_state.h"
#include "media/player.h"
#include "media/playlist.h"
#include "settings/apply.h"
#include "settings/setting_records.h"
#include "support/http_peer.h"
#include "support/ui/app_fixture.h"
#include "ui/controls/panel.h"
#include "ui/controls/text_controls.h"
#include "ui/main/editor_host.h"
#include "ui/main/navigation_state.h"
#include "ui/main/news_view.h"
#include "ui/main/source_list.h"
#include "ui/main/source_list_contents.h"
#include "ui/unit/unit_status_list.h"

#include <QMimeData>
#include <QScrollBar>

namespace lumivesta {

using ::testing::ElementsAre;

class Window : public AppTest {
protected:
    static QString tools()
    {
        const MainWindow& w = *mainWindow();
        return QString(w.add ? "+" : ".") + (w.remove ? "-" : ".") + (w.add1 ? "+" : ".") + (w.remove1 ? "-" : ".");
    }

    static QList<int> childTags(const RowPointer& parent)
    {
        QList<int> result;
        for (const RowPointer& row : parent->Children())
            result << tagOf(row);
        return result;
    }

    /// A page with nothing but the name of the first setting and a tall panel.
    static Panel* showPage()
    {
        MainContainerControl* host = mainWindow()->MainContainerControl1;
        mainWindow()->CleanUpUI();
        LumivestaLightSettingIndex = 0;
        auto* panel = new Panel({620, 500});
        host->showSettingName();
        host->stack(panel, 30, 500);
        host->showPage(530);
        return panel;
    }
};

TEST_F(Window, TheArrowKeysReachEverySectionWithItsTools)
{
    for (const char* key : {"usescenarios", "ipalarm", "showmusic", "usemovies"})
        prefs::setprefsvalue(key, "1");
    start();
    AppleListbox* list = mainWindow()->AppleListbox1;
    EXPECT_EQ(LumivestaZoneIndex, -700);
    EXPECT_EQ(AlarmState, ArmState::Disarmed);

    QTest::keyClick(list, Qt::Key_Up);
    const std::pair<int, QString> sections[] = {{200, "+..."}, {700, "+.+."}, {600, "...."}, {620, "..+."},
                                                {610, "...."}, {400, "...."}, {800, "...."}};
    for (const auto& [tag, offered] : sections) {
        EXPECT_EQ(tagOf(list->GetSelectedRow()), tag);
        EXPECT_EQ(tools(), offered) << tag;
        QTest::keyClick(list, Qt::Key_Down);
    }

    prefs::setprefsvalue("ipalarm", "-1");
    BuildAppleListBox();
    EXPECT_THAT(childTags(list->Root), ElementsAre(200, 700, 600, 620, 400, 800));
    EXPECT_EQ(AlarmState, ArmState::Off);
}

TEST_F(Window, ASecondClickOnRemoveDeletesNothing)
{
    start();
    for (const auto& [section, first, count] :
         {std::tuple{tags::Units, 300, "count(//myunits//unit)"}, std::tuple{tags::Settings, 2000, "count(//zone)"}}) {
        clickRow(section);
        for (int n = 0; n < 3; ++n)
            clickFooter(FooterButton::Add);
        clickRow(first + 1);
        clickFooter(FooterButton::Remove);
        clickFooter(FooterButton::Remove);

        EXPECT_EQ(stored(count), "2");
        EXPECT_THAT(childTags(sectionRow(section)), ElementsAre(first, first + 1));
        EXPECT_EQ(tools(), "....");
    }
}

TEST_F(Window, DetectFindsSeveralUnitsAndTheStatusListFillsFromThem)
{
    SimulatedUnit driver(0, "CCD2.1");
    SimulatedUnit strip(1, "LSD3.0");
    start();
    clickRow(tags::Units);
    QTest::keyClick(mainWindow(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(eventually([] { return mainWindow()->AppleListbox1->ListCount() == 5; }));

    driver.silent = true;
    strip.voltage = 245;
    strip.levels[0] = 250;
    findUnit(strip.mac).channel(0).set("watt", 12);
    clickRow(tags::Settings);
    clickRow(tags::Units);
    const auto* list = MyLumivestaUnitListControler.get();
    const int row = findUnit(strip.mac).index() + 1;
    ASSERT_TRUE(eventually([&] { return list->firstLine(0) == "Total energy consumption: 12.0W"; }));
    EXPECT_EQ(list->firstLine(row), "LED strip driver (10.99.0.12) @ 25.0%, 12.0W");
    EXPECT_TRUE(list->secondLine(row).startsWith(
        "Lumivesta LED strip driver - Input voltage: 24.5V,  Circuit temperature: 41°C, PWM frequency: 480 Hz. ("));
    EXPECT_EQ(list->secondLine(3 - row), "Polling 10.99.0.11... (0 s)");
}

TEST_F(Window, ItsSizeSurvivesTwoRestarts)
{
    start();
    mainWindow()->resize(mainWindow()->size() + QSize(150, 120));
    runFor();
    start();
    start();
    EXPECT_EQ(mainWindow()->centralWidget()->size(), QSize(1000, 700));
    EXPECT_EQ(mainWindow()->BotCC0->geometry(), QRect(0, 640, 1000, 60));
}

TEST_F(Window, ANameBeingEditedIsCommittedToItsSettingOnLeavingAndAtQuit)
{
    start();
    AddLumivestaLightSetting();
    const auto edit = [](const QString& text) {
        showPage();
        click(control("SettingName"));
        typeInto(control<QLineEdit>("SettingNameFld"), text);
    };
    edit("<b>Dinner");
    clickRow(tags::Schedules);
    EXPECT_EQ(stored("//setting/@name"), "<b>Dinner");

    edit("");
    QTest::keyClick(control("SettingNameFld"), Qt::Key_Return);
    EXPECT_EQ(stored("//setting/@name"), "Untitled Setting");

    edit("Late");
    chooseMenuItem("EditSelectAll");
    chooseMenuItem("EditCopy");
    QTest::keyClick(control("SettingNameFld"), Qt::Key_End);
    chooseMenuItem("EditPaste");
    mainWindow()->close();
    EXPECT_EQ(stored("//setting/@name"), "LateLate");
}

TEST_F(Window, EveryMenuReadsAsItsItemsAndASeparatorAsARuleWithoutText)
{
    start();
    EXPECT_THAT(readMenu("FileMenu"),
                ElementsAre("About Lumivesta", "Preferences", "New light setting", "Detect Lumivesta units",
                            "Export light settings", "Import light settings", "Quit"));
    EXPECT_THAT(readMenu("EditMenu"), ElementsAre("Undo", "|", "Cut", "Copy", "Paste", "Delete", "|", "Select All"));
}

TEST_F(Window, TheWheelScrollsAPageAsFarAsItReaches)
{
    start();
    AddLumivestaLightSetting();
    Panel* panel = showPage();
    turnWheel(panel, -5);
    EXPECT_EQ(panel->y(), 30 - 110);
    EXPECT_EQ(control("SettingName")->y(), 10 - 110);

    mainWindow()->resize(900, 900);
    ASSERT_TRUE(eventually([&] { return panel->y() == 30; }));
    EXPECT_EQ(mainWindow()->ScrollBar1->maximum(), 0);
}

TEST_F(Window, ASettingDroppedOnAZoneJoinsIt)
{
    start();
    QMimeData setting;
    setting.setText(AddLumivestaLightSetting().id());
    clickFooter(FooterButton::Add);
    clickRow(2000);
    AppleListbox* list = mainWindow()->AppleListbox1;
    for (const int number : {1, 9})
        drop(list, list->rowRect(number).center(), setting);
    EXPECT_EQ(stored("count(//zones)"), "0");
    drop(list, list->rowRect(2).center(), setting);
    EXPECT_EQ(stored("//zones/zone/@zid = //myzones/zone/@id"), "true");
}

TEST_F(Window, TheFooterWorksThePlayer)
{
    start();
    AddLumivestaLightSetting();
    for (const char* name : {"a.wav", "b.wav", "c.wav"})
        AddSongToLightSetting(makeTone(name, 20s), 0);
    SetLumivestaLightSetting(0);

    const std::tuple<FooterButton, QString, bool> steps[] = {{FooterButton::PlayStop, "a.wav", true},
                                                             {FooterButton::PreviousSong, "c.wav", true},
                                                             {FooterButton::PlayStop, "c.wav", false},
                                                             {FooterButton::NextSong, "a.wav", true}};
    for (const auto& [button, song, playing] : steps) {
        clickFooter(button);
        EXPECT_EQ(ActiveSongName, song);
        EXPECT_EQ(MoviePlayer1->isPlaying(), playing);
    }
}

TEST_F(Window, LongNamesKeepClearOfThePlayerButtons)
{
    start();
    QWidget* footer = mainWindow()->BotCC0;
    const QRect buttons(footer->width() / 2 - 56, 25, 112, 32);
    const QImage withoutNames = footer->grab(buttons).toImage();
    ActiveSettingName = ActiveSongName = QString(200, 'W');
    EXPECT_EQ(footer->grab(buttons).toImage(), withoutNames);
}

TEST_F(Window, TheNewsShowsOnlyOnceLoadedAndWhileNoRowIsSelected)
{
    int status = 500;
    const HttpPeer site([&](const auto& request) { request.answer(status, "<h1>Fresh</h1>"); });
    NewsPages = site.url("/news/");
    start();
    NewsView* news = mainWindow()->MainHTMLViewer;
    const auto showsAfterRequest = [&](int count, std::chrono::milliseconds limit = 500ms) {
        EXPECT_TRUE(eventually([&] { return site.requests.size() == count; }));
        return eventually([&] { return news->isVisible(); }, limit);
    };

    chooseMenuItem("LatestNews");
    EXPECT_FALSE(showsAfterRequest(1));
    status = 200;
    chooseMenuItem("LatestNews");
    EXPECT_TRUE(showsAfterRequest(2, 10s));
    EXPECT_EQ(news->toPlainText(), "Fresh");

    clickRow(tags::Units);
    chooseMenuItem("LatestNews");
    clickRow(tags::Units);
    EXPECT_FALSE(showsAfterRequest(3));
}

}  // namespace lumivesta
