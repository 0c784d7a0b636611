#include "scenario/scenario_player.h"
#include "support/ui/app_fixture.h"
#include "ui/controls/striped_list.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace lumivesta {

class ScenarioPanels : public AppTest {
protected:
    void open(const QByteArray& scenarios = {},
              const QByteArray& settings = "<setting id='L-1' name='Red'/><setting id='L-2' name='Blue'/>")
    {
        prefs::setprefsvalue("usescenarios", "1");
        putFile(prefs::dataPath("Lumivesta_lights.xml"), "<LumivestaLight><mysettings>" + settings +
                                                             "</mysettings><myscenarios>" + scenarios +
                                                             "</myscenarios></LumivestaLight>");
        start();
        clickRow(tags::Scenarios);
    }

    static StripedList* scenarios() { return control<StripedList>("LumivestaLightScenariosListBox"); }
    static StripedList* events() { return control<StripedList>("ScenariosListBox"); }
    static QString duration() { return control<QLabel>("Label7")->text().remove("Light scenario duration is "); }
    static bool isPlaying(const char* id) { return MyScenarioTimers->of(findScenario(id)).isPlaying(); }
};

TEST_F(ScenarioPanels, ANewScenarioIsStoredWithItsFirstEventAndEveryChangeAfterIt)
{
    const TestClock clock({{2026, 1, 1}, {7, 5}});
    open("<scenario id='S-20260101070500'/>");
    clickFooter(FooterButton::Add1);
    EXPECT_FALSE(mainWindow()->add1);
    typeInto(control<QLineEdit>("ScenarioNameField"), "Show");
    choose(control<QComboBox>("PeriodMenu"), 1);
    EXPECT_EQ(control<QLabel>("timetxt")->text(), "1/10 seconds");
    EXPECT_EQ(myscenarios().count(), 1);

    auto* step = control<QLineEdit>("OffsetField");
    QTest::keyClicks(step, "-5.x");
    EXPECT_EQ(step->text(), "05");
    click(control("BevelButton1"));
    EXPECT_EQ(step->text(), "6");
    choose(control<QComboBox>("SettingPopup"), 1);
    QTest::keyClick(control("Slider1"), Qt::Key_Home);
    EXPECT_EQ(control<QLabel>("Label9")->text(), "0.0%");
    typeInto(step, "");
    click(control("BevelButton1"));
    EXPECT_THAT(
        fileBytes(LumivestaLightXMLFile).toStdString(),
        ::testing::HasSubstr(R"(<scenario id="S-20260101070501" name="Show" period="100" loops="0" dur="5">)"
                             R"(<event offset="5" t_id="L-1" dim="250"/><event offset="0" t_id="L-2" dim="0"/>)"));
    EXPECT_EQ(duration(), "00:00:00.50");

    typeInto(control<QLineEdit>("ScenarioNameField"), "Night");
    EXPECT_EQ(stored("string(//scenario[2]/@name)"), "Night");
    choose(control<QComboBox>("PeriodMenu"), 3);
    choose(control<QComboBox>("LoopMenu"), 21);
    EXPECT_EQ(stored("concat(//scenario[2]/@period, ' ', //scenario[2]/@loops)"), "60000 50");
    EXPECT_EQ(duration(), "05:05:00.00");

    clickRow(tags::Scenarios);
    EXPECT_EQ(scenarios()->rowCount(), 2);
}

TEST_F(ScenarioPanels, EditingAndRemovingAStepAreSavedAndCloseTheOpenCell)
{
    open("<scenario id='S-1' name='Show' period='100' loops='2' dur='3'>"
         "<event offset='3' t_id='L-2' dim='125'/><event offset='1' t_id='L-gone'/></scenario>");
    clickCell(scenarios(), 0, 2);
    EXPECT_FALSE(isPlaying("S-1"));
    EXPECT_EQ(control<QLineEdit>("ScenarioNameField")->text() + control<QComboBox>("LoopMenu")->currentText(),
              "ShowLoop scenario 2 times");
    EXPECT_EQ(events()->cell(0, 1) + events()->cell(0, 3) + events()->cell(1, 1), "Blue50.0%!Setting does not exists!");
    EXPECT_EQ(duration(), "00:00:01.10");

    clickCell(events(), 0, 2);
    QTest::keyClicks(QApplication::focusWidget(), "0a12");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(stored("concat(//event[1]/@offset, ' ', //scenario/@dur)"), "12 12");
    EXPECT_EQ(duration(), "00:00:03.80");

    click(control("RemoveScheduleBtn"));
    EXPECT_TRUE(controlsNamed("StepCell").isEmpty());
    EXPECT_EQ(stored("concat(count(//event), //event/@t_id, //event/@offset, //scenario/@dur)"), "1L-gone11");
    EXPECT_FALSE(control("RemoveScheduleBtn")->isEnabled());

    clickCell(events(), 0, 2);
    clickCell(events(), 0, 1);
    EXPECT_TRUE(controlsNamed("StepCell").isEmpty());
}

TEST_F(ScenarioPanels, AClickStartsOrStopsAndTheFooterRemovesTheSelectedScenario)
{
    open("<scenario id='S-1' period='60000' dur='9'/><scenario id='S-2' period='60000' dur='9'/>", "");
    EXPECT_FALSE(mainWindow()->remove1);
    const auto iconOfRow1 = [] { return scenarios()->viewport()->grab(scenarios()->cellRect(1, 0)).toImage(); };
    const QImage playIcon = iconOfRow1();
    clickCell(scenarios(), 1, 0);
    EXPECT_TRUE(isPlaying("S-2"));
    EXPECT_NE(iconOfRow1(), playIcon);
    clickCell(scenarios(), 0, 1);
    clickCell(scenarios(), 0, 1);
    EXPECT_FALSE(isPlaying("S-1"));

    clickFooter(FooterButton::Remove1);
    clickFooter(FooterButton::Remove1);
    EXPECT_EQ(stored("concat(count(//scenario), //scenario/@id)"), "1S-2");
    EXPECT_EQ(scenarios()->rowCount(), 1);
    EXPECT_TRUE(isPlaying("S-2"));

    // There is no light setting for an event to apply.
    clickFooter(FooterButton::Add1);
    click(control("BevelButton1"));
    EXPECT_EQ(myscenarios().count(), 1);
}

}  // namespace lumivesta
