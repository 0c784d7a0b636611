#include "core/light_state.h"
#include "core/ui_texts.h"
#include "settings/setting_records.h"
#include "settings/transfer.h"
#include "support/ui/app_fixture.h"
#include "ui/controls/tab_panel.h"
#include "ui/main/source_list_contents.h"
#include "ui/main/source_list_row.h"
#include "units/button_presets.h"
#include "units/delay_timer.h"
#include "units/level_senders.h"
#include "units/unit_registry.h"
#include "units/unit_socket.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>

namespace lumivesta {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

enum Op { Levels = 0x00, Reset = 0x01, Defaults = 0x03, Configure = 0x04, Preset = 0x0A, Info = 0x33 };
enum Tab { Status, DefaultSetting, Button1, Button2, Button3, Button12, Button13, Button23 };

QString text(const char* label, int nth = 0)
{
    return control<QLabel>(label, nth)->text();
}

QTabBar* tabs()
{
    return control<TabPanel>("TabPanel1")->tabBar();
}

void showTab(int tab)
{
    QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(tab).center());
}

void press(const char* name, int nth, Qt::Key key)
{
    QTest::keyClick(control(name, nth), key);
}

/// The frames that a unit has received since the last look.
QList<Bytes> received(SimulatedUnit& unit)
{
    runFor(30ms);
    return std::exchange(unit.frames, {});
}

/// Units of four, six and twelve channels, and one setting that holds copies of them.
class UnitEditor : public AppTest {
protected:
    void SetUp() override
    {
        start();
        // Its discovery could put an old address back.
        MyDelayTimer->stop();
        for (const SimulatedUnit* unit : {&four, &six, &twelve})
            registerUnit(*unit);
        findUnit(six.mac).set("channels", 6);
        AddLumivestaLightSetting().units()[1].set("mac", six.mac.toLower());
        SaveLumivestaLightXML();
    }

    /// Leaves the unit with no frames once its report has come.
    static void open(SimulatedUnit& unit, int tab = Status)
    {
        clickRow(tags::Unit.tagOf(findUnit(unit.mac).index()));
        ASSERT_TRUE(eventually([] { return text("TempTXT1").startsWith(t_Lightintensity()); }));
        unit.frames.clear();
        showTab(tab);
    }

    SimulatedUnit four{0, "DIM2.1"};
    SimulatedUnit six{1, "CCD2.1"};
    SimulatedUnit twelve{2, "LED5.1"};
};

}  // namespace

TEST_F(UnitEditor, EachModelGetsItsTabsAndRowsAndOpeningChangesNothing)
{
    const struct {
        SimulatedUnit& unit;
        int tabs;
        int rows;
        const char* reportedFrequency;
    } cases[] = {{four, 8, 4, "480 Hz"}, {six, 8, 6, "960 Hz"}, {twelve, 2, 12, "480 Hz"}};
    findUnit(four.mac).set("channels", 4);
    SaveLumivestaLightXML();
    const QByteArray before = fileBytes(LumivestaLightXMLFile);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit.type.toStdString());
        c.unit.efficiency = 249;
        open(c.unit);
        EXPECT_EQ(text("theMacAddressFld"), c.unit.mac);
        EXPECT_EQ(control<QComboBox>("PWMPopup")->currentText(), c.reportedFrequency);
        for (const QWidget* report : {control("TempTXT"), control("TempTXT1")})
            EXPECT_LE(report->heightForWidth(report->width()), report->height());
        EXPECT_THAT(controlsNamed("UnitHelpInfo"), IsEmpty());

        ASSERT_EQ(tabs()->count(), c.tabs);
        EXPECT_LE(tabs()->sizeHint().width(), tabs()->width());
        for (int tab = DefaultSetting; tab < c.tabs; ++tab) {
            showTab(tab);
            EXPECT_EQ(controlsNamed(tab == DefaultSetting ? "EditCanvas" : "BtnSpeedSlider").size(), c.rows);
        }
        click(control("UnitHelpInfo"));
        EXPECT_THAT(messageBoxOwners(), ElementsAre("lumivesta::MainWindow"));
        EXPECT_THAT(dismissMessageBoxes(), ElementsAre(t_UnitHelpInfo()));
        clickRow(tags::Schedules);
        EXPECT_THAT(received(c.unit), IsEmpty());
    }
    EXPECT_EQ(fileBytes(LumivestaLightXMLFile), before);
}

TEST_F(UnitEditor, LevelsShowAtOnceAndBecomeTheDefaultsOnLeavingTheTab)
{
    Masterdimmer = 0.5;
    open(six, DefaultSetting);
    EXPECT_EQ(text("MyStaticText31"), "Default unit intensity 20%");

    press("UnitChannelSlider1", 0, Qt::Key_PageUp);
    EXPECT_EQ(nextFrame(six), frame(Levels, {35, 25}, {8}));
    click(control("UnitChannelCheckBox1", 1));
    press("UnitAllChannelSlider", 0, Qt::Key_End);
    EXPECT_EQ(nextFrame(six), frame(Levels, {125, 251, 125}, {10, 8, 10}));

    turnWheel(control("UnitChannelSlider1"), -1);
    EXPECT_GT(mainWindow()->ScrollBar1->value(), 0);
    EXPECT_THAT(received(six), IsEmpty());
    EXPECT_EQ(stored("//myunits//unit[2]/ch1/@value"), "50");

    showTab(Status);
    EXPECT_EQ(nextFrame(six), frame(Defaults, {250, 0, 250}, {10, 8, 10}));
    EXPECT_EQ(stored("//myunits//unit[2]/ch12/@value"), "250");
    EXPECT_EQ(stored("//setting//unit[2]/ch1/@value"), "0");

    showTab(DefaultSetting);
    click(control("UnitAllChannelCheckBoxes"));
    EXPECT_THAT(received(six), IsEmpty());
    clickRow(tags::Schedules);
    EXPECT_EQ(nextFrame(six), frame(Defaults, {250, 50, 250}, {10, 8, 10}));
}

TEST_F(UnitEditor, APresetIsPreviewedAsStoredAndSentOnceOnLeavingItsTab)
{
    Masterdimmer = 0.5;
    LogarithmScales = 1;
    open(four, Button2);
    EXPECT_EQ(text("BtnLabel1"), "74.8%");
    EXPECT_EQ(text("MyStaticText21"), "Dimmer 1.6 sec.");

    click(control("BtnChannelCheckBox", 1));
    EXPECT_EQ(nextFrame(four), frame(Levels, {187, 251, 187}, {8}));
    press("BtnAllDimmerSlider", 0, Qt::Key_End);
    press("BtnSpeedSlider", 0, Qt::Key_Left);
    press("BtnAllChannelSlider", 0, Qt::Key_End);
    EXPECT_EQ(nextFrame(four), frame(Levels, {250, 251, 250, 250, 187}, {39, 40, 40, 40, 8}));

    showTab(Button23);
    EXPECT_EQ(nextFrame(four), frame(Preset + 2, {250, 251, 250, 250, 187}, {39, 40, 40, 40, 8}));
    EXPECT_EQ(stored("//myunits//unit[1]/btn2/ch2/@value"), "250");

    auto* speed = control<QSlider>("BtnSpeedSlider", 3);
    QTest::mousePress(speed, Qt::LeftButton, {}, {24, 11});
    QTest::mouseMove(speed, {99, 11});
    EXPECT_EQ(findPreset(findUnit(four.mac), 6).child<Channel>(3).dimspeed(), 8);
    QTest::mouseRelease(speed, Qt::LeftButton, {}, {99, 11});
    clickRow(tags::Schedules);
    EXPECT_EQ(nextFrame(four), frame(Preset + 6, {125}, {8, 8, 8, 40, 8}));
    EXPECT_THAT(received(four), IsEmpty());
}

TEST_F(UnitEditor, AMissingPresetIsMadeByItsFirstChange)
{
    findPreset(findUnit(six.mac), 3).remove();
    StoreLumivestaBtnValues(findUnit(six.mac), 3);
    EXPECT_THAT(dismissMessageBoxes(), ElementsAre("An exception error ocurred in SetLumivestaBtnValues."));

    open(six, Button3);
    EXPECT_FALSE(findPreset(findUnit(six.mac), 3));
    click(control("BtnChannelCheckBox", 0));
    EXPECT_EQ(nextFrame(six), frame(Levels, {0, 251}));
    showTab(Status);
    EXPECT_EQ(nextFrame(six), frame(Preset + 3, {0, 251}));
}

TEST_F(UnitEditor, PendingChangesReachTheRightUnitOnQuitImportAndDelete)
{
    const QString backup = prefs::dataPath("backup.xml");
    exportLightsDocument(backup);

    open(four, DefaultSetting);
    click(control("UnitChannelCheckBox1", 0));
    start();
    EXPECT_EQ(nextFrame(four), frame(Defaults, {0, 50}, {8}));
    EXPECT_EQ(stored("//myunits//unit[1]/ch1/@state"), "0");

    open(four, Button1);
    press("BtnSpeedSlider", 0, Qt::Key_Right);
    importLightsDocument(backup);
    dismissMessageBoxes();
    EXPECT_EQ(nextFrame(four), frame(Preset + 1, {250}, {9, 8}));
    EXPECT_EQ(stored("//myunits//unit[1]/btn1/ch1/@dimspeed"), "8");

    open(four, Button13);
    press("BtnSpeedSlider", 0, Qt::Key_Right);
    clickFooter(FooterButton::Remove);
    EXPECT_EQ(nextFrame(four), frame(Preset + 5, {125}, {9, 8}));

    // Removed behind the editor's back, a unit does not leave its changes to the next one.
    open(six, DefaultSetting);
    click(control("UnitChannelCheckBox1", 0));
    DeleteLumivestaLightUnit(0);
    quit();
    EXPECT_THAT(received(twelve), IsEmpty());
    EXPECT_EQ(stored("//myunits//unit/ch1/@state"), "1");
    EXPECT_THAT(dismissMessageBoxes(), IsEmpty());
}

TEST_F(UnitEditor, ANameIsCommittedOnceToTheUnitItsCopiesAndItsRow)
{
    const struct {
        const char* typed;
        std::function<void()> leave;
        const char* name;
    } cases[] = {
        {"<b>Hall & stairs", [] { press("UnitNameFld", 0, Qt::Key_Return); }, "<b>Hall & stairs"},
        {"", [] { press("UnitNameFld", 0, Qt::Key_Tab); }, "Untitled Unit"},
        {"Porch", [] { clickRow(tags::Unit.tagOf(0)); }, "Porch"},
        {"Attic", [] { mainWindow()->CleanUpUI(); }, "Attic"},
    };
    QObject listener;
    int renames = 0;
    QObject::connect(lightsNotices(), &LightsNotices::unitRenamed, &listener, [&] { ++renames; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clickRow(tags::Unit.tagOf(1));
        click(control("LightUnitName"));
        typeInto(control<QLineEdit>("UnitNameFld"), c.typed);
        press("UnitNameFld", 0, Qt::Key_Enter);
        c.leave();
        EXPECT_EQ(std::exchange(renames, 0), 1);
        EXPECT_EQ(stored("//myunits//unit[2]/@name"), c.name);
        EXPECT_EQ(stored("//setting//unit[2]/@name"), c.name);
        EXPECT_EQ(sectionRow(tags::Units)->Children()[1]->Text, c.name);
    }
    EXPECT_EQ(stored("//myunits//unit[1]/@name"), "Dimmer");
}

TEST_F(UnitEditor, ChannelNamesColoursAndWattagesReachTheCopiesButNotTheUnit)
{
    open(six, DefaultSetting);
    choose(control<QComboBox>("MyColorPopupMenu1", 2), 3);
    choose(control<QComboBox>("MyWattPopupMenu", 2), 72);
    EXPECT_EQ(stored("count(//unit/ch3[@color='b' and @watt='72'])"), "2");

    click(control("EditCanvas", 0));
    typeInto(control<QLineEdit>("Ch_name_fld"), "");
    click(control("EditCanvas", 5));
    EXPECT_EQ(control<QCheckBox>("UnitChannelCheckBox1", 0)->text(), "Untitled");
    click(control("EditCanvas", 2));
    typeInto(control<QLineEdit>("Ch_name_fld"), "R&D");
    press("Ch_name_fld", 0, Qt::Key_Return);
    showTab(Button12);
    EXPECT_EQ(control<QCheckBox>("BtnChannelCheckBox", 2)->text(), "R&&D");

    clickRow(tags::Schedules);
    EXPECT_THAT(received(six), IsEmpty());
    EXPECT_EQ(stored("count(//unit/ch3[.='R&D'])"), "2");

    open(six, DefaultSetting);
    EXPECT_EQ(control<QComboBox>("MyColorPopupMenu1", 2)->currentText(), "Blue");
    EXPECT_EQ(control<QComboBox>("MyWattPopupMenu", 2)->currentText(), "72W");
    click(control("EditCanvas", 2));
    EXPECT_EQ(control<QLineEdit>("Ch_name_fld")->text(), "R&D");
}

TEST_F(UnitEditor, AChannelNameTypedWithoutReturnIsKeptOnLeavingTheEditorAndAtQuit)
{
    const struct {
        const char* typed;
        std::function<void()> leave;
    } cases[] = {
        {"Desk", [] { clickRow(tags::Schedules); }},
        {"Shelf", [] { mainWindow()->close(); }},
        {"Stairs", [] { QTest::keyClick(control("Ch_name_fld"), Qt::Key_Q, Qt::ControlModifier); }},
    };
    for (const auto& [typed, leave] : cases) {
        SCOPED_TRACE(typed);
        start();
        open(twelve, DefaultSetting);
        click(control("EditCanvas", 3));
        typeInto(control<QLineEdit>("Ch_name_fld"), typed);
        leave();
        const QString kept = QString("count(//unit[@mac='%1']/ch4[.='%2'])").arg(twelve.mac, typed);
        EXPECT_EQ(stored(kept.toUtf8().constData()), "2");
    }
}

TEST_F(UnitEditor, OnlyAnAddressIsStoredAndBroadcast)
{
    open(six);
    auto* field = control<QLineEdit>("UnitIPFld");
    EXPECT_FALSE(field->isEnabled());
    click(control("BevelButton1"));
    const QString before = six.ip;
    for (const char* refused : {"1.2.3.", "kitchen", "10.99.0.256", "10.99.0.40 "}) {
        typeInto(field, refused);
        click(control("BevelButton2"));
        EXPECT_THAT(dismissMessageBoxes(), ElementsAre("That is not a valit ip number")) << refused;
    }
    typeInto(field, "10.99.0.40");
    QTest::keyClick(field, Qt::Key_Enter);
    runFor();
    EXPECT_EQ(six.ip, before);
    EXPECT_EQ(findUnit(six.mac).ip(), before);
    EXPECT_EQ(UDPSock1Mode, UnitSocketMode::Polling);

    messages.take();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(stored("count(//unit[@ip='10.99.0.40'])"), "2");
    ASSERT_TRUE(eventually([&] { return messages.take().contains(t_IPnumberset()); }));
    dismissMessageBoxes();
    EXPECT_EQ(six.ip, "10.99.0.40");

    click(control("BevelButton1"));
    EXPECT_FALSE(field->isEnabled() || control("BevelButton2")->isEnabled());
    click(control("BevelButton3"));
    EXPECT_EQ(nextFrame(six), frame(Info));
}

TEST_F(UnitEditor, ConfigureIsSentExactlyForARowThatTheUserChose)
{
    open(twelve);
    auto* pwm = control<QComboBox>("PWMPopup");
    auto* heat = control<QComboBox>("TempPopup");
    const auto report = [&](int step, int threshold) {
        twelve.pwmStep = step;
        twelve.heatThreshold = threshold;
        control<QPushButton>("BevelButton3")->click();
        ASSERT_TRUE(eventually([] { return !text("TempTXT1").isEmpty(); }));
        EXPECT_THAT(twelve.framesOf(Configure), IsEmpty());
        twelve.frames.clear();
    };

    pwm->showPopup();
    QTest::keyClick(pwm->view(), Qt::Key_Escape);
    report(5, 60);
    EXPECT_EQ(pwm->currentText(), "1.20 kHz");
    report(11, 85);
    EXPECT_EQ(pwm->currentText(), "1.20 kHz");
    EXPECT_EQ(heat->currentText(), "60°C");

    pwm->showPopup();
    QTest::keyClick(pwm->view(), Qt::Key_Down);
    report(2, 60);
    QTest::keyClick(pwm->view(), Qt::Key_Return);
    EXPECT_EQ(nextFrame(twelve), frame(Configure, {6, 0}));
    EXPECT_EQ(nextFrame(twelve), frame(Info));

    QTest::keyClick(heat, Qt::Key_Home);
    ASSERT_TRUE(eventually([&] { return twelve.heatThreshold == 40; }));
    EXPECT_THAT(twelve.framesOf(Configure), ElementsAre(frame(Configure, {0, 40, 0})));
}

TEST_F(UnitEditor, ANoticeStaysUntilTheUnitAnswers)
{
    six.silent = true;
    clickRow(tags::Unit.tagOf(1));
    const QString notice = "Requesting status report from 10.99.0.12...\n"
                           "If there is no responce the unit may be to busy to reply,\nor it may be inaccessible.";
    EXPECT_EQ(nextFrame(six), frame(Info));
    EXPECT_EQ(text("TempTXT"), notice);
    EXPECT_EQ(control<QComboBox>("PWMPopup")->currentIndex(), -1);

    // Half a reply must not spoil the next one.
    MyUDPSock1->receive("\xFE\x33", six.ip, SimulatedUnit::Port);
    six.silent = false;
    click(control("TempTXT1"));
    EXPECT_EQ(text("TempTXT1"), notice);
    EXPECT_TRUE(eventually([] { return text("TempTXT1").contains("Channel 6"); }));
    EXPECT_THAT(text("TempTXT").toStdString(), HasSubstr("960 Hz"));
}

TEST_F(UnitEditor, TheHiddenAuthenticationControlsKeepAndResetTheCodes)
{
    prefs::setprefsvalue("defaultAuthCode", "077");
    start();
    open(six);
    EXPECT_THAT(controlsNamed("Auth1") + controlsNamed("BevelButton4"), IsEmpty());

    QTest::keyClicks(mainWindow()->findChild<QLineEdit*>("Auth1"), "2510");
    EXPECT_EQ(stored("count(//unit[@auth1='077'])"), "2");
    emit mainWindow()->findChild<QPushButton*>("BevelButton4")->clicked();
    EXPECT_EQ(nextFrame(six), frame(Reset));
}

}  // namespace lumivesta
