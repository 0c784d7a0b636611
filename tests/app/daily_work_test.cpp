#include "hue/bridge_discovery.h"
#include "hue/bridge_records.h"
#include "schedule/heartbeat.h"
#include "settings/setting_records.h"
#include "support/simulated_bridge.h"
#include "support/ui/app_fixture.h"
#include "units/delay_timer.h"

namespace lumivesta {

using DailyWork = AppTest;

TEST_F(DailyWork, FollowsABridgeToItsNewAddress)
{
    TestClock clock({{2025, 1, 1}, {12, 0}});
    SimulatedBridge bridge;
    HttpPeer service([&](const HttpPeer::Request& request) {
        request.answer(200, R"([{"id":")" + bridge.id.toUtf8() + R"(","internalipaddress":"10.99.0.9"}])");
    });
    HueDiscoveryService = service.url();
    start();
    // The search that follows the start would find it too.
    MyDelayTimer->stop();
    bridge.registerPaired();
    const Unit copy = AddLumivestaLightSetting().units().at(0);

    for (const int minutes : {6, 24 * 60 + 1}) {
        for (const Unit record : unitAndCopies(bridge.id))
            record.set("ip", "10.99.0.3");
        for (int minute = 0; minute < minutes; ++minute) {
            clock.now = clock.now.addSecs(60);
            MyScheduleTimer->Action();
        }
        EXPECT_TRUE(eventually([&] { return copy.ip() == "10.99.0.9" && findBridge(bridge.id).ip() == "10.99.0.9"; }));
    }
    EXPECT_EQ(service.requests.size(), 2);
    EXPECT_THAT(messages.take(), ::testing::IsEmpty());
}

}  // namespace lumivesta
