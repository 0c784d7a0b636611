#include "hue/bridge_protocol.h"
#include "support/basics.h"

namespace lumivesta {

TEST(BridgeProtocol, TakesOnlyWhatIsSafeInAUrl)
{
    const std::pair<const char*, const char*> discoveries[] = {
        {R"([{"id":"a1","internalipaddress":"10.0.0.5","port":443},{"id":"b2","internalipaddress":"10.0.0.6"}])",
         "a1 10.0.0.5"},
        {"[]", ""},
        {R"([{"id":"a1"}])", ""},
        {R"([{"id":"a1","internalipaddress":"evil.example"}])", ""},
        {R"([{"id":"a1","internalipaddress":"10.0.0.5:22/x"}])", ""},
        {R"([{"id":"a1' or '1'='1","internalipaddress":"10.0.0.5"}])", ""},
        {R"([{"id":"a1","internalipaddress":"10.0.0.5"})", ""},
    };
    for (const auto& [reply, expected] : discoveries) {
        const auto bridge = decodeDiscovery(reply);
        EXPECT_EQ(bridge ? QString(bridge->id + ' ' + bridge->address) : QString(), QString(expected)) << reply;
    }

    EXPECT_EQ(decodeUserName(R"([{"success":{"username":"aB-3_"}}])"), QString("aB-3_"));
    for (const QByteArray name : {"", "..", "a/b", "a?b", "a%2f", "a\\n", "é"})
        EXPECT_FALSE(decodeUserName(R"([{"success":{"username":")" + name + R"("}}])")) << name.data();

    const auto lamps = decodeLamps(R"({"10":{"name":"c"},"4":{"name":"b"},"../config":{"name":"x"},"5":7})");
    ASSERT_TRUE(lamps);
    EXPECT_THAT(*lamps, ::testing::ElementsAre(::testing::FieldsAre("4", "b"), ::testing::FieldsAre("10", "c")));
    EXPECT_TRUE(decodeLamps("{}"));
}

TEST(BridgeProtocol, StaysInsideTheBridgesLimits)
{
    EXPECT_EQ(encodeLampState({70000, 255, 255}, 70000),
              R"({"bri":254,"hue":65535,"on":true,"sat":254,"transitiontime":65535})");
    EXPECT_EQ(encodeLampState({-1, -1, 1}, -1), R"({"bri":1,"hue":0,"on":true,"sat":0,"transitiontime":0})");
    EXPECT_EQ(encodeLampState({100, 100, 0}, 4), R"({"on":false,"transitiontime":4})");
    EXPECT_EQ(encodePairing("the-\"living\"-room-computer.lan"), R"({"devicetype":"lumivesta#the-living-room-com"})");
}

TEST(HueColour, ConvertsBothWays)
{
    const std::pair<std::array<int, 3>, std::array<int, 3>> rgbAndHsv[] = {
        {{255, 0, 0}, {0, 255, 255}},   {{0, 250, 0}, {21845, 255, 250}},    {{0, 0, 125}, {43690, 255, 125}},
        {{200, 200, 200}, {0, 0, 200}}, {{51, 153, 255}, {38229, 204, 255}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& [rgb, hsv] : rgbAndHsv) {
        EXPECT_THAT(RGBtoHSV(rgb[0], rgb[1], rgb[2]), ::testing::FieldsAre(hsv[0], hsv[1], hsv[2]));
        EXPECT_EQ(HSVtoRGB(hsv[0], hsv[1], hsv[2]), rgb);
    }
    EXPECT_EQ(HSVtoRGB(99999, 999, 999), (std::array{255, 0, 0}));
}

}  // namespace lumivesta
