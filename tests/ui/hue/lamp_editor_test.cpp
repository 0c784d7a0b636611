#include "core/light_state.h"
#include "hue/bridge_protocol.h"
#include "settings/setting_records.h"
#include "support/simulated_bridge.h"
#include "support/ui/app_fixture.h"
#include "ui/setting/setting_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

namespace lumivesta {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A setting with an LED unit and, below it, a bridge; all channels and lamps are off.
class LampEditor : public AppTest {
protected:
    void SetUp() override
    {
        start();
        registerUnit(led);
        bridge.registerPaired();
        copy = Bridge(AddLumivestaLightSetting().units().at(1));
    }

    static std::array<int, 3> shownColour(int lamp)
    {
        return {control<QSlider>("Slider1", lamp)->value(), control<QSlider>("Slider2", lamp)->value(),
                control<QSlider>("Slider3", lamp)->value()};
    }

    SimulatedUnit led{0, "DIM2.1"};
    SimulatedBridge bridge;
    Bridge copy;
};

TEST_F(LampEditor, ShowsWhatIsStoredWithoutWritingOrSending)
{
    copy.lamp(1).set("state", 2);
    copy.lamp(1).setColour({38000, 204, 255});
    copy.lamp(1).setDimspeed(300);
    const QByteArray before = LumivestaLightXML->serialised();
    LastLumivestaLightSettingIndex = 0;
    ShowLumivestaLightSetting(0);

    EXPECT_EQ(controlsNamed("CheckBox1").size(), 3);
    EXPECT_EQ(control<QCheckBox>("CheckBox1", 1)->text(), "Bed && <b>side");
    EXPECT_TRUE(control<QCheckBox>("CheckBox1", 1)->isChecked());
    EXPECT_THAT(shownColour(1), ElementsAre(51, 157, 255));
    QStringList readOuts;
    for (const QLabel* label : control("Slider1", 1)->parentWidget()->findChildren<QLabel*>("Label1"))
        readOuts << label->text();
    EXPECT_THAT(readOuts, ElementsAre("20.0%", "61.6%", "100.0%", "25.5sec"));
    EXPECT_THAT(bridge.takeLampStates(0), IsEmpty());
    EXPECT_EQ(LumivestaLightXML->serialised(), before);
}

TEST_F(LampEditor, TheLastOfManyChangesReachesTheLampAndTheDisk)
{
    TestClock clock({{2025, 1, 1}, {12, 0}});
    ShowLumivestaLightSetting(0);
    click(control("CheckBox1", 2));
    QTest::keyClick(control("Slider1", 2), Qt::Key_End);
    QTest::keyClick(control("Slider2", 2), Qt::Key_End);
    QTest::keyClick(control("Slider4", 2), Qt::Key_Right);
    QTest::keyClick(control("Slider1", 2), Qt::Key_Home);
    EXPECT_THAT(bridge.takeLampStates(1), ElementsAre(R"(7 {"on":false,"transitiontime":4})"));
    clock.now = clock.now.addSecs(1);
    EXPECT_THAT(bridge.takeLampStates(1),
                ElementsAre(R"(7 {"bri":254,"hue":21845,"on":true,"sat":254,"transitiontime":5})"));

    control("Slider1", 2)->setFocus();
    turnWheel(control("Slider1", 2), -1);
    EXPECT_NE(mainWindow()->focusWidget(), control("Slider1", 2));

    // From the white middle of the wheel out over its red top.
    QWidget* wheel = control("ColourWheel");
    QTest::mousePress(wheel, Qt::LeftButton, {}, {60, 60});
    EXPECT_THAT(shownColour(0), ElementsAre(255, 255, 255));
    QTest::mouseMove(wheel, {60, -30});
    QTest::mouseRelease(wheel, Qt::LeftButton, {}, {60, -30});
    EXPECT_THAT(shownColour(0), ElementsAre(255, 0, 0));

    quit();
    EXPECT_EQ(stored("count(//setting//unit[2]/ch1[@state=0][@hue=0][@sat=255][@value=255] | "
                     "//setting//unit[2]/ch3[@state=1][@hue=21845][@dimspeed=5])"),
              "2");
}

TEST_F(LampEditor, AColourDragEndsOnTheLampThoughThePageIsLeftAtOnce)
{
    copy.lamp(0).setOn(true);
    // Out from the white middle of the wheel, faster than the bridge takes requests, and away before it has rested.
    const std::pair<QPoint, int> drags[] = {{{60, -30}, tags::Schedules}, {{150, 90}, tags::Unit.tagOf(0)}};
    for (const auto& [end, page] : drags) {
        ShowLumivestaLightSetting(0);
        QWidget* wheel = control("ColourWheel");
        QTest::mousePress(wheel, Qt::LeftButton, {}, {60, 60});
        for (const int step : {1, 2, 3})
            QTest::mouseMove(wheel, QPoint(60, 60) + (end - QPoint(60, 60)) * step / 3);
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, end);
        const auto [red, green, blue] = shownColour(0);
        clickRow(page);

        const QString shown = encodeLampState(RGBtoHSV(red, green, blue), 4);
        EXPECT_EQ(bridge.takeLastStates(), (QMap<QString, QString>{{"1", shown}})) << page;
    }
}

}  // namespace lumivesta
