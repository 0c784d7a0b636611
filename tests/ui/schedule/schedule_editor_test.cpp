#include "core/ui_texts.h"
#include "support/ui/app_fixture.h"
#include "ui/controls/striped_list.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>

namespace lumivesta {

using ::testing::ElementsAre;

class ScheduleEditor : public AppTest {
protected:
    void open(const QByteArray& schedules = {})
    {
        putFile(prefs::dataPath("Lumivesta_lights.xml"),
                "<LumivestaLight><mysettings><setting id='L-1' name='Morning'/></mysettings><myschedules>" + schedules +
                    "</myschedules><myscenarios><scenario id='S-1' name='Wake up'/></myscenarios></LumivestaLight>");
        start();
        clickRow(tags::Schedules);
    }

    static StripedList* list() { return control<StripedList>("SchedulesListBox"); }

    static QStringList rows()
    {
        QStringList result(list()->rowCount());
        for (int row = 0; row < result.size(); ++row) {
            for (int column = 1; column < list()->columnCount(); ++column)
                result[row] += list()->cell(row, column) + '|';
        }
        return result;
    }
};

TEST_F(ScheduleEditor, AddStoresWhatWasComposedAndSelectsIt)
{
    const TestClock clock({{2026, 1, 1}, {7, 5}});
    prefs::setprefsvalue("Longitude", "0");
    prefs::setprefsvalue("Latitude", "0");
    open();
    EXPECT_FALSE(control("RemoveScheduleBtn")->isEnabled());
    click(control("BevelButton1"));

    choose(control<QComboBox>("SettingPopup"), 1);
    choose(control<QComboBox>("Daypopup"), 1);
    typeInto(control<QLineEdit>("hourfld"), "09");
    QTest::keyClick(control("Slider1"), Qt::Key_PageDown);
    EXPECT_EQ(control<QLabel>("Label5")->text(), "Dimmer 92.0%");
    choose(control<QComboBox>("sunpopup"), 2);
    EXPECT_TRUE(controlsNamed("hourfld").isEmpty());
    choose(control<QComboBox>("OffsetPopupMenu"), 5);
    click(control("BevelButton1"));

    EXPECT_THAT(
        fileBytes(LumivestaLightXMLFile).toStdString(),
        ::testing::HasSubstr(
            R"(<schedule type="0" setting="L-1" h="7" m="5" name="Morning" dim="1" sun="0" offset="0"/>)"
            R"(<schedule type="8" setting="S-1" h="09" m="5" name="Wake up" dim="0.92" sun="2" offset="-30"/>)"));
    EXPECT_THAT(rows(), ElementsAre("Morning|Every day|07|05|100.0%|", "Wake up|Weekdays|Sunset|-30|92.0%|"));
    EXPECT_EQ(list()->selectedRow(), 1);
    EXPECT_TRUE(control("RemoveScheduleBtn")->isEnabled());
    EXPECT_TRUE(dismissMessageBoxes().isEmpty());
}

TEST_F(ScheduleEditor, OddRecordsAreListedAndRemoveFindsADraggedRowsSchedule)
{
    open("<schedule/><schedule name='b' type='10' sun='1' offset='45' dim='0'/>"
         "<schedule name='c' type='1' sun='2' offset='0'/><schedule name='d' type='7' sun='3' h='ab' m='59'/>");
    EXPECT_THAT(rows(), ElementsAre("|Every day|00|00|100%|", "b||Sunrise|+45|.0%|", "c|Sunday|Sunset|+/-0|100%|",
                                    "d|Saturday|00|59|100%|"));

    ASSERT_TRUE(drop(list(), {50, 1}, *list()->dragData(2)));
    clickCell(list(), 0, 1);
    click(control("RemoveScheduleBtn"));
    EXPECT_EQ(stored("concat(count(//schedule), //schedule[2]/@name, //schedule[3]/@name)"), "3bd");
    EXPECT_EQ(list()->rowCount(), 3);
    EXPECT_FALSE(control("RemoveScheduleBtn")->isEnabled());
}

TEST_F(ScheduleEditor, ASunScheduleWithoutAPositionLeadsToItsPreferences)
{
    prefs::setprefsvalue("Longitude", "13.4");
    open();
    choose(control<QComboBox>("sunpopup"), 1);
    EXPECT_TRUE(controlsNamed("latFld").isEmpty());
    EXPECT_THAT(dismissMessageBoxes(), ElementsAre(t_SetLatLong()));
    EXPECT_TRUE(eventually([] { return !controlsNamed("latFld").isEmpty(); }));
    EXPECT_EQ(control<QComboBox>("sunpopup")->currentText(), "At Sunrise");
}

TEST_F(ScheduleEditor, TheTimeFieldsStayInRangeAndNothingIsAddedWithoutATarget)
{
    start();
    clickRow(tags::Schedules);
    const std::array<const char*, 3> cases[] = {
        {"hourfld", "24", "23"}, {"hourfld", "-3", "00"}, {"hourfld", "7.5", "7.5"},
        {"minfld", "60", "59"},  {"minfld", "45", "45"},
    };
    for (const auto& [field, typed, shown] : cases) {
        typeInto(control<QLineEdit>(field), typed);
        EXPECT_EQ(control<QLineEdit>(field)->text(), shown);
    }
    click(control("BevelButton1"));
    EXPECT_EQ(myschedules().count(), 0);
}

TEST_F(ScheduleEditor, AColumnBorderFollowsTheMouseAndTheColumnsStillFillTheList)
{
    open();
    QWidget* headings = list()->header()->viewport();
    const QPoint border(list()->columnViewportPosition(2) - 1, 5);
    QTest::mousePress(headings, Qt::LeftButton, {}, border);
    for (const int distance : {30, 500})
        QTest::mouseMove(headings, border + QPoint(distance, 0));
    QTest::mouseRelease(headings, Qt::LeftButton, {}, border + QPoint(500, 0));
    EXPECT_EQ(list()->columnWidth(2), 100);
    EXPECT_EQ(list()->header()->length(), list()->viewport()->width());
}

}  // namespace lumivesta
