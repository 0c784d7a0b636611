#include "support/engine_fixture.h"
#include "units/level_senders.h"
#include "units/unit_registry.h"
#include "units/unit_requests.h"

#include <QCoreApplication>
#include <functional>

namespace lumivesta {

using ::testing::ElementsAre;

/// Channels 1 to 4 are white, red, green and blue, channel 5 has no colour, and the rest are off.
class Senders : public EngineTest {
protected:
    Senders()
    {
        const std::pair<const char*, const char*> channels[] = {
            {"w", "250"}, {"R", "200"}, {"g", "125"}, {"b", "1"}, {"", "999"}};
        for (int n = 0; n < ChannelCount; ++n) {
            unit.channel(n).set("state", n < 5 ? "1.0" : "2");
            unit.channel(n).set("color", n < 5 ? channels[n].first : "w");
            unit.channel(n).set("value", n < 5 ? channels[n].second : "9");
        }
    }

    SimulatedUnit lamp{0, "LED5.1"};
    const Unit unit = registerUnit(lamp);
};

TEST_F(Senders, StoredLevelsFollowTheDimmerAndTheCurve)
{
    const std::tuple<double, int, Bytes> cases[] = {
        {1, 0, {250, 200, 125, 1, 250, 251}}, {0.58, -1, {145, 115, 72, 0, 145, 251}},
        {1, 1, {250, 160, 63, 1, 250, 251}},  {0, 1, {0, 0, 0, 0, 0, 251}},
        {7, 0, {250, 200, 125, 1, 250, 251}},
    };
    for (const auto& [dimmer, curve, levels] : cases) {
        Masterdimmer = dimmer;
        LogarithmScales = curve;
        SetLumivestaLights(unit);
        EXPECT_EQ(nextFrame(lamp), frame(0x00, levels, {8})) << dimmer;
    }
}

TEST_F(Senders, EachColourSenderHasItsFormula)
{
    Masterdimmer = 0.8;
    SetLumivestaLightsWRGB2(unit, 100, 250, 50, 250, 3);
    EXPECT_EQ(nextFrame(lamp), frame(0x00, {80, 160, 20, 0, 0, 251}, {3}));
    SetLumivestaLightsWRGB1(unit, 0, 250, 250, 250, 300);
    EXPECT_EQ(nextFrame(lamp), frame(0x00, {0, 150, 75, 0, 0, 251}, {255}));
    SetLumivestaLightsWRGB(unit, 250, 200, 1, 1, 2, 5, 2);
    EXPECT_EQ(nextFrame(lamp), frame(0x00, {200, 250, 100, 0, 0, 251}, {2, 1, 2, 5, 0}));
    SetLumivestaLightsWRGB(unit, 250, 100, 50, 1, 2, 5, 3, 10, 90, 20);
    EXPECT_EQ(nextFrame(lamp), frame(0x00, {199, 250, 0, 60, 0, 251}, {2, 1, 2, 5, 0}));
}

TEST_F(Senders, EditsShowInTheNextFrame)
{
    SimulatedUnit other{1, "LED5.1"};
    const std::pair<std::function<void()>, Bytes> edits[] = {
        {[&] { unit.channel(1).setValue(20); }, {250, 20, 125, 1, 250, 251}},
        {[&] { unit.channel(0).setOn(false); }, {251, 20, 125, 1, 250, 251}},
        {[&] { unit.set("ip", other.ip); }, {}},
    };
    SetLumivestaLights(unit);
    ASSERT_EQ(nextFrame(lamp), frame(0x00, {250, 200, 125, 1, 250, 251}, {8}));
    for (const auto& [edit, levels] : edits) {
        edit();
        SetLumivestaLights(unit);
        if (!levels.isEmpty()) {
            EXPECT_EQ(nextFrame(lamp), frame(0x00, levels, {8}));
        }
    }
    EXPECT_EQ(nextFrame(other), frame(0x00, {251, 20, 125, 1, 250, 251}, {8}));
    EXPECT_TRUE(lamp.frames.isEmpty());
}

TEST_F(Senders, AllUnitsGoOutInOneCallInDocumentOrder)
{
    // The copy at the lamp's address comes after it, and a unit of no valid address is skipped.
    SimulatedUnit other{1, "LED5.1"};
    const Unit second = registerUnit(other);
    const Unit copy(unitRegistry().node().append_copy(unit.node()));
    copy.channel(0).setValue(7);
    const Unit nowhere(unitRegistry().node().insert_copy_before(unit.node(), second.node()));
    nowhere.set("ip", "10.99.0");

    SetLumivestaLights(unitRegistry().children<Unit>());
    EXPECT_EQ(nextFrame(lamp), frame(0x00, {250, 200, 125, 1, 250, 251}, {8}));
    EXPECT_EQ(nextFrame(lamp), frame(0x00, {7, 200, 125, 1, 250, 251}, {8}));
    EXPECT_EQ(nextFrame(other), frame(0x00, {50}, {8}));
}

TEST_F(Senders, RequestsCarryTheirOperationAndClampTheirValue)
{
    SetLumivestaDefaultLights(unit);
    EXPECT_EQ(nextFrame(lamp), frame(0x03, {250, 200, 125, 1, 250, 0}, {8}));
    for (const auto& [asked, sent] : {std::pair{-1, 1}, {7, 7}, {11, 10}}) {
        SetPWMFrequency(asked, unit);
        EXPECT_EQ(nextFrame(lamp), frame(0x04, {sent, 0}));
    }
    for (const auto& [asked, sent] : {std::pair{19, 20}, {81, 80}}) {
        SetTmax(asked, unit);
        EXPECT_EQ(nextFrame(lamp), frame(0x04, {0, sent, 0}));
    }
    UDPSock1Mode = UnitSocketMode::Registering;
    GetLumivestaUnitStatus(unit);
    EXPECT_EQ(nextFrame(lamp), frame(0x33));
    EXPECT_EQ(UDPSock1Mode, UnitSocketMode::Polling);
}

TEST_F(Senders, NothingGoesOutWhenAllIsOffOrTheRecordIsShort)
{
    for (const Channel channel : unit.children<Channel>())
        channel.setOn(false);
    SetLumivestaLights(unit);
    SetLumivestaLightsWRGB1(unit, 250, 250, 250, 250, 0);
    unit.channel(0).setOn(true);
    unit.channel(11).remove();
    SetLumivestaLights(unit);
    SetLumivestaDefaultLights(unit);

    runFor();
    EXPECT_TRUE(lamp.frames.isEmpty());
    EXPECT_THAT(messages.take(), ElementsAre("An exception error ocurred in SetLumivestaLights.",
                                             "An exception error ocurred in SetLumivestaDefaultLights."));
}

TEST_F(Senders, UnpluggedUnitsDoNotSilenceTheOthers)
{
    for (int n = 0; n < 20; ++n)
        AddLumivestaLightUnit(QString::number(n), "10.99.0." + QString::number(200 + n), "1001");
    for (int round = 0; round < 300; ++round) {
        for (const Unit each : unitRegistry().children<Unit>())
            SetLumivestaLights(each);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(eventually([&] { return lamp.frames.size() == 300; })) << lamp.frames.size();
}

TEST_F(Senders, PreferencesOverrideTheKey)
{
    prefs::setprefsvalue("guard2", "7");
    prefs::setprefsvalue("SetIpToken", "/abc123/");
    const UnitKey key = UnitKey::fromPreferences();
    EXPECT_EQ(UnitFrame().bytes(key)[26], UnitKey().guard1);
    EXPECT_EQ(UnitFrame().bytes(key)[27], 7);
    EXPECT_EQ(key.SetIpToken, "/abc123/");
}

}  // namespace lumivesta
