#include "setting_fixture.h"
#include "settings/effect_timer.h"
#include "settings/zones.h"
#include "support/simulated_bridge.h"
#include "ui/controls/text_controls.h"
#include "ui/main/source_list.h"

#include <QMimeData>

namespace lumivesta {

namespace {

constexpr int NameArea = 5;

QPoint onMeter(SettingCards* cards, int row, int x)
{
    return cards->cellRect(row, SettingCards::MeterColumn).topLeft() + QPoint(x, 45);
}

/// Drags the first card's meter faster than a bridge takes requests, and lets go.
void dragFrom96To22(SettingCards* cards)
{
    QWidget* view = cards->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, onMeter(cards, 0, 240));
    for (int x = 240; x >= 60; x -= 20) {
        QTest::mouseMove(view, onMeter(cards, 0, x));
        runFor(70ms);
    }
    runFor(150ms);
    QTest::mouseRelease(view, Qt::LeftButton, {}, onMeter(cards, 0, 60));
}

/// What a lamp at brightness 250 and hue 8000 shows at 22%.
const QString Dimmed = R"({"bri":55,"hue":8000,"on":true,"sat":120,"transitiontime":4})";

}  // namespace

using SettingList = SettingTest;

TEST_F(SettingList, TheMeterDimsWhileItIsHeldAndAClickRestoresFullLight)
{
    add("a");
    add("b", 200);
    SettingCards* cards = showList();
    QWidget* view = cards->viewport();

    QTest::mousePress(view, Qt::LeftButton, {}, onMeter(cards, 1, 125));
    EXPECT_EQ(nextFrame(lamp), levels(100));
    for (const auto& [x, level] : {std::pair{67, 50}, {400, 200}, {3, 0}}) {
        QTest::mouseMove(view, onMeter(cards, 0, x));
        EXPECT_TRUE(eventually([&] { return lamp.levels[0] == level; })) << x;
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, {-50, -50});
    runFor();
    lamp.frames.clear();
    runFor(250ms);
    EXPECT_TRUE(lamp.frames.isEmpty());

    clickCell(cards, 1, NameArea);
    EXPECT_EQ(nextFrame(lamp), levels(200));
}

TEST_F(SettingList, EveryLampEndsADragAtItsLastLevelThoughItsBridgeRests)
{
    SimulatedBridge bridge;
    bridge.registerPaired();
    for (const int hue : {8000, 30000}) {
        const Bridge copy(add("a").units().at(1));
        for (const int lamp : {0, 2}) {
            copy.lamp(lamp).setOn(true);
            copy.lamp(lamp).setColour({hue, 120, 250});
        }
    }
    SettingCards* cards = showList();
    dragFrom96To22(cards);
    EXPECT_EQ(bridge.takeLastStates(), (QMap<QString, QString>{{"1", Dimmed}, {"7", Dimmed}}));

    // What is chosen next has the last word, even when it comes while the bridge rests.
    clickCell(cards, 0, NameArea);
    clickCell(cards, 1, NameArea);
    const QString full = R"({"bri":250,"hue":30000,"on":true,"sat":120,"transitiontime":4})";
    EXPECT_EQ(bridge.takeLastStates(), (QMap<QString, QString>{{"1", full}, {"7", full}}));
}

TEST_F(SettingList, ADragEndsAtItsLastLevelOnEveryLampThoughAnotherPageOpensAtOnce)
{
    SimulatedBridge bridge;
    bridge.registerPaired();
    const Setting setting = add("a");
    setting.units().at(0).child<Channel>(0).setOn(true);
    const Bridge copy(setting.units().at(1));
    for (const int lamp : {0, 2}) {
        copy.lamp(lamp).setOn(true);
        copy.lamp(lamp).setColour({8000, 120, 250});
    }
    const std::pair<const char*, std::function<void(SettingCards*)>> leaves[] = {
        {"edit icon", [](SettingCards* cards) { clickCell(cards, 0, SettingCards::EditColumn); }},
        {"schedules", [](SettingCards*) { clickRow(tags::Schedules); }},
        {"unit", [](SettingCards*) { clickRow(tags::Unit.tagOf(0)); }},
    };
    for (const auto& [name, leave] : leaves) {
        SettingCards* cards = showList();
        dragFrom96To22(cards);
        leave(cards);
        EXPECT_EQ(bridge.takeLastStates(), (QMap<QString, QString>{{"1", Dimmed}, {"7", Dimmed}})) << name;
        EXPECT_EQ(lamp.levels[0], 8) << name;
    }
}

TEST_F(SettingList, RemoveDeletesTheSelectedSettingAfterAReorderOrAKey)
{
    for (const char* name : {"a", "b", "c", "d"})
        add(name);
    settingAt(0).set("effect", 60000);
    SettingCards* cards = showList();
    const auto names = [] { return stored("concat(//setting[1]/@name, //setting[2]/@name, //setting[3]/@name)"); };

    clickCell(cards, 0, NameArea);
    ASSERT_TRUE(drop(cards, {100, 3 * 64}, *cards->dragData(0)));
    EXPECT_EQ(names(), "bca");
    clickFooter(FooterButton::Remove1);
    clickFooter(FooterButton::Remove1);
    EXPECT_EQ(names(), "bcd");
    EXPECT_FALSE(MyEffectTimer->isActive());
    EXPECT_EQ(ActiveSettingName, "");

    clickCell(cards, 2, NameArea);
    QTest::keyClick(cards, Qt::Key_Up);
    clickFooter(FooterButton::Remove1);
    EXPECT_EQ(names(), "bd");
    EXPECT_EQ(settingAt(LastLumivestaLightSettingIndex).name(), "d");
}

TEST_F(SettingList, AZoneListsAppliesGainsAndLosesItsMembers)
{
    add("outside");
    add("dragged", 90);
    AddLumivestaZONE();
    clickRow(tags::Zone.base);
    AppleListbox* sections = mainWindow()->AppleListbox1;
    ASSERT_TRUE(drop(sections, sections->rowRect(2).center(), *showList()->dragData(1)));

    clickRow(tags::Zone.base);
    clickFooter(FooterButton::Add1);
    auto* cards = control<SettingCards>("LumivestaLightZoneListBox");
    ASSERT_EQ(cards->rowCount(), 2);
    clickCell(cards, 0, NameArea);
    EXPECT_EQ(nextFrame(lamp), levels(90));

    clickFooter(FooterButton::Remove1);
    EXPECT_EQ(stored("concat(count(//setting), count(//zones/zone), //setting[zones/zone]/@name)"),
              "31New light setting");
    EXPECT_EQ(cards->rowCount(), 1);
}

TEST_F(SettingList, AZoneTakesAnyNameButAnEmptyOne)
{
    AddLumivestaZONE();
    clickRow(tags::Zone.base);
    click(control("ZoneNameTxt"));
    for (const auto& [typed, name] : {std::pair{"", "New zone"}, {"Hall & <b>", "Hall & <b>"}}) {
        auto* field = control<RenameField>("ZoneNameFld");
        typeInto(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(stored("string(//myzones/zone/@name)"), name);
    }
    EXPECT_EQ(mainWindow()->AppleListbox1->GetSelectedRow()->Text, "Hall & <b>");
}

TEST_F(SettingList, ANewSettingJoinsTheZoneOnlyWhileItsPanelIsShown)
{
    AddLumivestaZONE();
    clickRow(tags::Zone.base);
    chooseMenuItem("file_newlightsetting");
    EXPECT_EQ(nextFrame(lamp), levels(40));
    EXPECT_FALSE(mainWindow()->add1 || mainWindow()->remove1);

    clickRow(tags::Zone.base);
    clickCell(control<SettingCards>("LumivestaLightZoneListBox"), 0, SettingCards::EditColumn);
    chooseMenuItem("file_newlightsetting");
    EXPECT_EQ(stored("concat(count(//setting), count(//setting[1]//zone), count(//setting[2]//zone))"), "210");
    EXPECT_EQ(LastLumivestaLightSettingIndex, 1);
}

}  // namespace lumivesta
