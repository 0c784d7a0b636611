#include "hue/bridge_records.h"
#include "settings/setting_records.h"
#include "support/simulated_bridge.h"
#include "support/ui/app_fixture.h"
#include "ui/main/menu_bar.h"

#include <QLabel>
#include <QLineEdit>

namespace lumivesta {

class BridgePanel : public AppTest {
protected:
    void SetUp() override { start(); }

    static bool says(const QString& text)
    {
        return eventually([&] { return control<QLabel>("TempTXT")->text().contains(text); });
    }

    static void enter(const char* field, const QString& text)
    {
        typeInto(control<QLineEdit>(field), text);
        QTest::keyClick(control(field), Qt::Key_Return);
    }

    SimulatedBridge bridge;
};

TEST_F(BridgePanel, AsksForTheLinkButtonUntilItIsPressedAndNeverShowsTheUserName)
{
    AddPhilipsHueBridge("10.99.0.3", bridge.id);
    clickRow(tags::Unit.tagOf(0));
    EXPECT_EQ(control<QLabel>("theMacAddressFld")->text(), bridge.id);
    EXPECT_TRUE(says("Press the link button"));
    bridge.linkButtonPressed = true;
    EXPECT_TRUE(says("Desk, Bed & <b>side, Hall"));

    bridge.handle = [](const HttpPeer::Request& request) {
        request.answer(200, R"([{"error":{"type":3,"description":")" + request.path + R"( not available"}}])");
    };
    click(control("BevelButton3"));
    EXPECT_TRUE(says("error 3"));
    for (const QLabel* label : mainWindow()->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(bridge.userName));
}

TEST_F(BridgePanel, ANewNameAndAddressReachTheCopies)
{
    bridge.registerPaired();
    AddLumivestaLightSetting();
    bridge.close();
    clickRow(tags::Unit.tagOf(0));
    EXPECT_TRUE(says("No reply from 10.99.0.3"));

    const SimulatedBridge moved(bridge.id, "10.99.0.4");
    enter("UnitIPFld", "evil.example");
    EXPECT_EQ(dismissMessageBoxes(), QStringList{"That is not a valit ip number"});
    enter("UnitIPFld", "10.99.0.4");
    EXPECT_TRUE(says("Connected to the bridge at 10.99.0.4"));
    click(control("LightUnitName"));
    enter("UnitNameFld", "Upstairs");
    EXPECT_EQ(stored("count(//unit[@ip='10.99.0.4' and @name='Upstairs'])"), "2");

    // The menu bar takes the focus without ending the edit.
    click(control("LightUnitName"));
    typeInto(control<QLineEdit>("UnitNameFld"), "Attic");
    mainWindow()->menus->setFocus(Qt::MenuBarFocusReason);
    quit();
    EXPECT_EQ(stored("count(//unit[@name='Attic'])"), "2");
}

TEST_F(BridgePanel, APairingOutlivesThePanelButNotTheBridge)
{
    bridge.linkButtonPressed = true;
    const auto serve = std::exchange(bridge.handle, [](const auto&) {});
    for (const char* id : {"deleted", "kept"})
        AddPhilipsHueBridge("10.99.0.3", id);
    clickRow(tags::Unit.tagOf(1));
    clickRow(tags::Unit.tagOf(0));
    ASSERT_TRUE(eventually([&] { return bridge.requests.size() == 2; }));
    clickFooter(FooterButton::Remove);

    bridge.handle = serve;
    for (const auto& request : QList(bridge.requests))
        serve(request);
    EXPECT_TRUE(eventually([] { return stored("concat(count(//unit), //unit/@mac, //unit/@lights)") == "1kept3"; }));
}

}  // namespace lumivesta
