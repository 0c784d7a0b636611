#include "hue/bridge_discovery.h"
#include "hue/bridge_records.h"
#include "hue/lamp_senders.h"
#include "settings/apply.h"
#include "settings/setting_records.h"
#include "support/engine_fixture.h"
#include "support/simulated_bridge.h"
#include "units/unit_registry.h"

#include <QDir>
#include <QElapsedTimer>

namespace lumivesta {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::IsEmpty;
using ::testing::Lt;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;
using enum BridgeReport::State;

class Hue : public EngineTest {
protected:
    /// Lets the discovery service answer, and the bridge after it if `probed`.
    void discover(const QString& address, bool probed, int status = 200)
    {
        const QString reply = R"([{"id":")" + bridge.id + R"(","internalipaddress":")" + address + R"("}])";
        HttpPeer service([&](const HttpPeer::Request& request) { request.answer(status, reply.toUtf8()); });
        bridge.requests.clear();
        HueDiscoveryService = service.url();
        DetectPhilipsHueBridge();
        // As a status request would, while the service thinks.
        UDPSock1Mode = UnitSocketMode::Polling;
        EXPECT_TRUE(eventually([&] { return MyHueClient->children().isEmpty(); }) && !service.requests.isEmpty());
        EXPECT_TRUE(eventually([&] { return bridge.requests.isEmpty() != probed; }));
    }

    BridgeReport::State contact()
    {
        std::optional<BridgeReport> report;
        const QObject context;
        QObject::connect(MyHueClient, &HueClient::contacted, &context, [&](auto, auto result) { report = result; });
        MyHueClient->contact(bridge.id);
        EXPECT_TRUE(eventually([&] { return report.has_value(); }));
        return report.value().state;
    }

    /// A setting with every lamp and channel on.
    static Setting litSetting()
    {
        const Setting setting = AddLumivestaLightSetting();
        for (const Unit unit : setting.units()) {
            for (const Lamp lamp : unit.children<Lamp>()) {
                lamp.setOn(true);
                lamp.setColour({1000, 100, 200});
            }
        }
        return setting;
    }

    void wait(std::chrono::milliseconds time) { clock.now = clock.now.addMSecs(time.count()); }

    /// The bridge turns every caller away, or takes requests and never answers them, until `back()`.
    void away(bool refusing)
    {
        if (refusing)
            bridge.close();
        else
            bridge.handle = [](const auto&) {};
    }

    void back()
    {
        if (!bridge.isListening()) {
            ASSERT_TRUE(bridge.listen(QHostAddress("10.99.0.3"), 80));
        }
        bridge.handle = [this](const auto& request) { bridge.serve(request); };
    }

    /// Applies `litSetting()` to a paired bridge that turns callers away, and gives the setting's copy of it.
    Bridge applyWhileAway()
    {
        bridge.registerPaired();
        const Bridge copy(litSetting().units().at(0));
        away(true);
        SetLumivestaLightSetting(0);
        runFor();
        return copy;
    }

    /// The stored colour of `litSetting()`, at full and at half brightness.
    static inline const QString full = R"( {"bri":200,"hue":1000,"on":true,"sat":100,"transitiontime":4})";
    static inline const QString half = R"( {"bri":100,"hue":1000,"on":true,"sat":100,"transitiontime":4})";

    SimulatedBridge bridge;
    TestClock clock{{{2025, 1, 1}, {12, 0}}};
};

TEST_F(Hue, DiscoveryAddsABridgeOnlyWhenAskedToAndFollowsItsAddress)
{
    discover("10.99.0.3", false);
    UDPSock1Mode = UnitSocketMode::Registering;
    discover("10.99.0.3", false, 429);
    EXPECT_EQ(unitRegistry().count(), 0);

    UDPSock1Mode = UnitSocketMode::Registering;
    discover("10.99.0.3", true);
    ASSERT_TRUE(eventually([] { return unitRegistry().count() == 1; }));
    EXPECT_EQ(stored("concat(//unit/@type, ' ', //unit/@mac, ' ', //unit/@ip, ':', //unit/@port, ' ', //unit/@state)"),
              "hue 001788fffe100491 10.99.0.3:80 0");

    findBridge(bridge.id).set("state", 1);
    const Unit copy = AddLumivestaLightSetting().units().at(0);
    // Another program may have written the id in capitals.
    for (const char* attribute : {"id", "mac"})
        findBridge(bridge.id).set(attribute, bridge.id.toUpper());
    discover("10.99.0.9", false);
    EXPECT_TRUE(eventually([&] { return copy.ip() == "10.99.0.9" && findBridge(bridge.id).ip() == "10.99.0.9"; }));
    EXPECT_EQ(unitRegistry().count(), 1);
}

TEST_F(Hue, AFullRegistryRefusesABridgeAndAPressedButtonPairsAtOnce)
{
    for (int n = 0; n < MostRegistryEntries; ++n)
        unitRegistry().append("unit").set("mac", n);
    bridge.linkButtonPressed = true;
    CheckPhilipsHueBridge("10.99.0.3", bridge.id, UnitSocketMode::Registering);
    EXPECT_TRUE(eventually([&] {
        return messages.take() ==
               QStringList{"Sorry, you can only have up to 99 Lumivesta Light Units or Philips hue bridges."};
    }));

    DeleteLumivestaLightUnit(0);
    CheckPhilipsHueBridge("10.99.0.3", bridge.id, UnitSocketMode::Registering);
    CheckPhilipsHueBridge("10.99.0.3", bridge.id, UnitSocketMode::Registering);
    EXPECT_TRUE(eventually([] { return stored("concat(count(//unit), ' ', //unit/@lights)") == "99 3"; }));
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(Hue, PairsAtTheLinkButtonAndAgainWhenTheBridgeHasForgottenUs)
{
    AddPhilipsHueBridge("10.99.0.3", bridge.id);
    EXPECT_EQ(contact(), AwaitingLinkButton);
    bridge.linkButtonPressed = true;
    EXPECT_EQ(contact(), Connected);
    EXPECT_EQ(stored("concat(//unit/@state, //unit/@lights, ' ', //unit/@usr, ' ', //ch3/@id, //ch3)"),
              "13 Kx3-issuedByTheBridge 7Hall");

    litSetting();
    bridge.userName = "second";
    bridge.lamps.remove("1");
    bridge.lamps["2"] = QJsonObject{{"name", "Porch"}};
    bridge.lamps["7"] = QJsonObject{{"name", "Stairs"}};
    SetLumivestaLightSetting(0);
    EXPECT_TRUE(eventually([] { return stored("string(//unit/@lights)") == "4"; }));
    EXPECT_EQ(stored("concat(count(//unit[@usr='second']), ' ', //ch1/@id, //ch2/@id, //ch3/@id, //ch4/@id)"),
              "2 1472");
    EXPECT_EQ(stored("concat(count(//setting//unit/*), //setting//ch3)"), "3Stairs");
}

TEST_F(Hue, BadRepliesChangeNoDocument)
{
    const Bridge entry = bridge.registerPaired();
    const std::tuple<int, QByteArray, BridgeReport::State> replies[] = {
        {200, R"({"1":{"name":"cut)", Unintelligible},
        {200, R"({"error":{"type":5}})", Unintelligible},
        {200, R"([{"success":{"username":"../x"}}])", Unintelligible},
        {200, QByteArray(100'000, '['), Unintelligible},
        {503, R"({"9":{"name":"busy"}})", Unintelligible},
        {200, R"([{"error":{"type":901}}])", Refused},
        {200, R"([{"error":{"type":1}}])", Refused},
    };
    for (const char* user : {"known", ""}) {
        entry.set("usr", user);
        const QByteArray before = LumivestaLightXML->serialised();
        for (const auto& reply : replies) {
            bridge.handle = [&](const auto& request) { request.answer(std::get<0>(reply), std::get<1>(reply)); };
            CheckPhilipsHueBridge("10.99.0.3", "stranger", UnitSocketMode::Registering);
            EXPECT_EQ(contact(), std::get<2>(reply)) << std::get<1>(reply).left(40).data();
            ASSERT_TRUE(eventually([] { return MyHueClient->children().isEmpty(); }));
        }
        EXPECT_EQ(LumivestaLightXML->serialised(), before);
    }
}

TEST_F(Hue, AnApplyReachesTheLampsThatAreOnOfEveryBridge)
{
    QDir().mkpath(prefs::dataPath("tmp"));
    SimulatedBridge older("older", "10.99.0.4");
    older.lamps = {{"1", QJsonObject{{"name", "a"}}}, {"2", QJsonObject{{"name", "b"}}}};
    bridge.registerPaired();
    for (const Lamp lamp : older.registerPaired().lamps())
        lamp.node().remove_attribute("id");
    const Bridge copy(litSetting().units().at(0));
    copy.lamp(0).setOn(false);
    copy.lamp(1).setColour({43690, 255, 255});
    copy.lamp(2).setValue(1);
    copy.lamp(2).setDimspeed(20);

    Masterdimmer = 0.5;
    SetLumivestaLightSetting(0);
    EXPECT_THAT(bridge.takeLampStates(2),
                ElementsAre(R"(4 {"bri":127,"hue":43690,"on":true,"sat":254,"transitiontime":4})",
                            R"(7 {"on":false,"transitiontime":20})"));
    EXPECT_THAT(older.takeLampStates(2),
                ElementsAre(R"(1 {"bri":100,"hue":1000,"on":true,"sat":100,"transitiontime":4})",
                            R"(2 {"bri":100,"hue":1000,"on":true,"sat":100,"transitiontime":4})"));
    EXPECT_TRUE(eventually([] { return fileBytes(prefs::dataPath("tmp/huetmp2")).contains("/lights/7/"); }));

    wait(699ms);
    SetPhilipsHueRGB(copy, 250, 0, 0, 1);
    wait(1ms);
    SetPhilipsHueRGB(copy, 0, 250, 0, 2);
    SetPhilipsHueLights(copy);
    EXPECT_THAT(bridge.takeLampStates(2),
                ElementsAre(R"(4 {"bri":125,"hue":21845,"on":true,"sat":254,"transitiontime":2})",
                            R"(7 {"bri":125,"hue":21845,"on":true,"sat":254,"transitiontime":2})"));

    // An imported document can hold anything, but the request goes with the address and user of the registry.
    wait(1s);
    copy.set("usr", "x/../" + bridge.userName);
    copy.set("ip", "10.99.0.250");
    SetPhilipsHueLights(copy);
    EXPECT_THAT(bridge.takeLampStates(2),
                ElementsAre(R"(4 {"bri":127,"hue":43690,"on":true,"sat":254,"transitiontime":4})",
                            R"(7 {"on":false,"transitiontime":20})"));
}

TEST_F(Hue, TheRandomEffectGivesAllLampsOneColour)
{
    bridge.registerPaired();
    litSetting().set("effect", 200);
    SetLumivestaLightSetting(0);
    bridge.takeLampStates(3);
    wait(1s);

    const QStringList states = bridge.takeLampStates(3);
    const QString state = states.value(0).mid(1);
    EXPECT_THAT(states, ElementsAre('1' + state, '4' + state, '7' + state));
    EXPECT_THAT(state.toStdString(),
                ::testing::MatchesRegex(R"( \{"bri":250,"hue":(0|1092[23]|21845|32768|43690|5461[23]),)"
                                        R"("on":true,"sat":(0|254),"transitiontime":2\})"));
}

TEST_F(Hue, WhatComesDuringARestWaitsForItsEndAndEachLampGetsTheLatestStateAskedForIt)
{
    bridge.registerPaired();
    const Bridge copy(litSetting().units().at(0));
    SetLumivestaLightSetting(0);
    bridge.takeLampStates(3);

    // All red; then the lamps 4 and 7 green, which leaves 1 red; then 4 and 7 out.
    SetPhilipsHueRGB(copy, 250, 0, 0, 1);
    copy.lamp(0).setOn(false);
    SetPhilipsHueRGB(copy, 0, 250, 0, 2);
    Masterdimmer = 0;
    SetPhilipsHueLights(copy);
    // The rest is measured on the clock, which stands still here.
    runFor(1s);
    EXPECT_THAT(bridge.takeLampStates(0), IsEmpty());
    wait(700ms);
    EXPECT_THAT(bridge.takeLampStates(3),
                ElementsAre(R"(1 {"bri":250,"hue":0,"on":true,"sat":254,"transitiontime":1})",
                            R"(4 {"on":false,"transitiontime":4})", R"(7 {"on":false,"transitiontime":4})"));

    // That send began a rest of its own, and what was sent is not sent again.
    Masterdimmer = 1;
    wait(699ms);
    SetPhilipsHueLights(copy);
    runFor(1s);
    EXPECT_THAT(bridge.takeLampStates(0), IsEmpty());
    wait(1ms);
    const QString stored = R"( {"bri":200,"hue":1000,"on":true,"sat":100,"transitiontime":4})";
    EXPECT_THAT(bridge.takeLampStates(2), ElementsAre('4' + stored, '7' + stored));
    wait(1s);
    runFor(1s);
    EXPECT_THAT(bridge.takeLampStates(0), IsEmpty());
}

TEST_F(Hue, ASilentBridgeGathersNoBacklogAndHoldsUpNoUnit)
{
    bridge.registerPaired();
    SimulatedUnit led{0, "LED5.1"};
    registerUnit(led);
    litSetting();
    const QByteArray before = LumivestaLightXML->serialised();
    bridge.handle = [](const auto&) {};

    // Each round also asks for a state during the rest that follows.
    for (int round = 1; round <= 20; ++round) {
        wait(1s);
        Masterdimmer = 0.5;
        SetLumivestaLightSetting(0);
        Masterdimmer = round == 20 ? 1 : 0.25;
        SetLumivestaLightSetting(0);
    }
    wait(1s);
    EXPECT_EQ(nextFrame(led), frame(0x00, {100}, {7}));
    EXPECT_TRUE(eventually([&] { return !bridge.requests.isEmpty(); }));

    bridge.handle = [&](const auto& request) { bridge.serve(request); };
    const QString newest = R"( {"bri":200,"hue":1000,"on":true,"sat":100,"transitiontime":4})";
    EXPECT_THAT(bridge.takeLampStates(3), ElementsAre('4' + newest, '7' + newest, '1' + newest));
    EXPECT_EQ(bridge.requests.size(), 4);

    bridge.close();
    EXPECT_EQ(contact(), Silent);
    EXPECT_EQ(LumivestaLightXML->serialised(), before);
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(Hue, LampsAskedForWhileTheBridgeIsAwayForTwoSecondsTakeTheirStateOnceItIsBack)
{
    bridge.registerPaired();
    const Bridge copy(litSetting().units().at(0));
    copy.lamp(0).setOn(false);
    for (const bool refusing : {true, false}) {
        wait(1s);
        away(refusing);
        SetLumivestaLightSetting(0);
        runFor(2s);
        back();
        EXPECT_THAT(bridge.takeLampStates(2), UnorderedElementsAre('4' + full, '7' + full)) << refusing;
        EXPECT_THAT(bridge.takeLastStates(), IsEmpty());
    }
}

TEST_F(Hue, AStateAskedAgainDuringTheRestIsNotSentToALampThatTookItAlready)
{
    bridge.registerPaired();
    const Bridge copy(litSetting().units().at(0));
    // Clicked twice; and clicked again after another colour, which never went. After the rest a click goes again, as
    // someone may have changed the lamps meanwhile.
    for (const bool otherColourBetween : {false, true}) {
        wait(1s);
        SetLumivestaLightSetting(0);
        if (otherColourBetween)
            SetPhilipsHueRGB(copy, 250, 0, 0, 1);
        SetLumivestaLightSetting(0);
        wait(1s);
        runFor(1s);
        EXPECT_THAT(bridge.takeLampStates(3), ElementsAre('1' + full, '4' + full, '7' + full)) << otherColourBetween;
    }
}

TEST_F(Hue, EachLampWaitsForABridgeThatIsAwayWithTheLatestStateAskedForIt)
{
    const Bridge copy = applyWhileAway();
    // The lamps 4 and 7 are asked for twice more; lamp 1 is left alone and keeps its state.
    copy.lamp(0).setOn(false);
    for (const int green : {100, 250}) {
        wait(1s);
        SetPhilipsHueRGB(copy, 0, green, 0, 2);
        runFor();
    }
    back();
    const QString green = R"( {"bri":250,"hue":21845,"on":true,"sat":254,"transitiontime":2})";
    EXPECT_THAT(bridge.takeLampStates(3), UnorderedElementsAre('1' + full, '4' + green, '7' + green));
    EXPECT_THAT(bridge.takeLastStates(), IsEmpty());
}

TEST_F(Hue, ADeletedBridgeGetsNoneOfTheStatesThatWaitedForIt)
{
    applyWhileAway();
    // These wait for the rest, the others to be tried again.
    Masterdimmer = 0.5;
    SetLumivestaLightSetting(0);
    DeleteLumivestaLightUnit(0);
    back();
    wait(1s);
    runFor(2500ms);
    EXPECT_EQ(bridge.requests.size(), 0);
}

TEST_F(Hue, ABridgeThatMovesAndPairsAgainGetsWhatWaitedForItAtItsNewAddressWithItsNewUser)
{
    const Bridge copy = applyWhileAway();
    // Lamp 1 waits to be tried again, 4 and 7 for the rest.
    copy.lamp(0).setOn(false);
    Masterdimmer = 0.5;
    SetLumivestaLightSetting(0);

    SimulatedBridge moved(bridge.id, "10.99.0.5");
    moved.userName = "second";
    CheckPhilipsHueBridge("10.99.0.5", bridge.id, UnitSocketMode::Polling);
    storeUserName(findBridge(bridge.id), moved.userName);
    wait(1s);
    EXPECT_THAT(moved.takeLampStates(3), UnorderedElementsAre('1' + full, '4' + half, '7' + half));
}

TEST_F(Hue, OnlyAReplyOfTheBridgesOwnFormEndsTheTriesOfAState)
{
    // The status, body and further header lines of the first reply to each lamp, and whether it is the bridge's own,
    // which is taken as its last word.
    const std::tuple<int, QByteArray, QByteArray, bool> replies[] = {
        {500, "<html><body>Internal Server Error</body></html>", "Content-Type: text/html\r\n", false},
        {503, "", "Retry-After: 1\r\n", false},
        {429, R"([{"error":{"type":901,"address":"","description":"busy"}}])", "", false},
        {200, "<!DOCTYPE html><title>Router login</title>", "Content-Type: text/html\r\n", false},
        {200, "", "", false},
        {200, R"({"success":{"/lights/1/state/on":true}})", "", false},
        {200, "[]", "", false},
        {200, R"([{"ok":true}])", "", false},
        {204, "", "", false},
        {302, "", "Location: /\r\n", false},
        {401, R"({"error":"unauthorized"})", "", false},
        {200, R"([{"error":{"type":201,"address":"/lights/1/state/bri","description":"device is off"}}])", "", true},
        {200, R"([{"success":{"/lights/1/state/on":true}},{"error":{"type":6,"address":"/x","description":"x"}}])", "",
         true},
    };
    // A bridge of its own for each, so that their pauses run together.
    std::vector<std::unique_ptr<SimulatedBridge>> bridges;
    for (int n = 0; const auto& [status, body, head, own] : replies) {
        const QString address = "10.99.0." + QString::number(10 + n++);
        auto& each =
            bridges.emplace_back(std::make_unique<SimulatedBridge>("bridge" + address.section('.', 3), address));
        each->registerPaired();
        each->handle = [&peer = *each, status, body, head, answered = QSet<QByteArray>()](const auto& request) mutable {
            if (answered.contains(request.path))
                return peer.serve(request);
            answered.insert(request.path);
            request.answer(status, body, head);
        };
    }
    litSetting();
    SetLumivestaLightSetting(0);
    runFor(1500ms);
    for (int n = 0; const auto& [status, body, head, own] : replies) {
        SimulatedBridge& each = *bridges.at(n++);
        const QStringList taken = own ? QStringList() : QStringList{'1' + full, '4' + full, '7' + full};
        EXPECT_THAT(each.takeLampStates(taken.size()), UnorderedElementsAreArray(taken))
            << status << ' ' << body.data();
        EXPECT_EQ(each.requests.size(), own ? 3 : 6) << status << ' ' << body.data();
    }
}

TEST_F(Hue, LampsAskedForWhileTheBridgeAnswersErrorsAndPagesTakeTheirStateOnceItAnswersAndTheLogSaysSoOnce)
{
    bridge.registerPaired();
    const Bridge copy(litSetting().units().at(0));
    LogLines log;
    int refused = 0;
    const auto refuse = [&](int status, const QByteArray& body) {
        bridge.handle = [&refused, status, body](const HttpPeer::Request& request) {
            ++refused;
            request.answer(status, body);
        };
    };

    // Applied while the bridge fails with 500, and twice more once it sends pages: a repeat at once, and one more
    // during the rest that follows.
    refuse(500, "<html><body>Internal Server Error</body></html>");
    SetLumivestaLightSetting(0);
    ASSERT_TRUE(eventually([&] { return refused == 3; }));
    refuse(200, "<html><body>Starting up</body></html>");
    wait(1s);
    SetLumivestaLightSetting(0);
    ASSERT_TRUE(eventually([&] { return refused >= 6; }));
    SetLumivestaLightSetting(0);
    wait(1s);
    ASSERT_TRUE(eventually([&] { return refused >= 9; }));
    // Every lamp's state waits, one for each, and the bridge is tried once a pause.
    runFor(2s);
    EXPECT_LE(refused, 9 + 2);

    back();
    EXPECT_THAT(bridge.takeLampStates(3), UnorderedElementsAre('1' + full, '4' + full, '7' + full));
    EXPECT_THAT(bridge.takeLastStates(), IsEmpty());
    const std::string shown = R"(The Hue bridge "Philips hue bridge" at http://10.99.0.3)";
    EXPECT_THAT(log.take(),
                ElementsAre(shown + " takes no lamp states: it answered with status 500", shown + " answers again"));
}

TEST_F(Hue, ABridgeThatFailsNowAndThenWritesAPairOfLinesAtMostEveryFiveMinutes)
{
    bridge.registerPaired();
    litSetting();
    LogLines log;
    const std::string shown = R"(The Hue bridge "Philips hue bridge" at http://10.99.0.3)";
    const std::string away = shown + " takes no lamp states: it answered with status 503";
    const std::string back = shown + " answers again";
    int count = 0;
    const auto failEvery = [&](int nth) {
        bridge.handle = [this, &count, nth](const HttpPeer::Request& request) {
            if (++count % nth == 0)
                request.answer(503, "");
            else
                bridge.serve(request);
        };
    };
    const auto applyTenTimes = [&] {
        for (int round = 0; round < 10; ++round) {
            wait(1s);
            Masterdimmer = round % 2 == 0 ? 0.5 : 1;
            SetLumivestaLightSetting(0);
            ASSERT_TRUE(eventually([&, sent = count] { return count >= sent + 3; }));
        }
    };

    failEvery(2);
    applyTenTimes();
    failEvery(1'000'000);
    bridge.takeLastStates();
    EXPECT_THAT(log.take(), ElementsAre(away, back));

    // Five minutes on, a failure is told again; and one that begins soon after, once it has lasted five minutes.
    wait(5min);
    failEvery(1);
    SetLumivestaLightSetting(0);
    EXPECT_TRUE(eventually([&] { return log.take() == std::vector{away}; }));
    failEvery(1'000'000);
    bridge.takeLastStates();
    EXPECT_THAT(log.take(), ElementsAre(back));
    wait(1s);
    failEvery(1);
    SetLumivestaLightSetting(0);
    runFor(1500ms);
    EXPECT_THAT(log.take(), IsEmpty());
    wait(5min);
    EXPECT_TRUE(eventually([&] { return log.take() == std::vector{away}; }));
}

TEST_F(Hue, TriesOfAFailedStateComeFurtherApartUntilTheBridgeAnswersAnyRequest)
{
    bridge.registerPaired();
    const Bridge copy(litSetting().units().at(0));
    // Broken off before a reply; and turned away at once, with a status that no bridge gives.
    for (const bool turnedAway : {false, true}) {
        SCOPED_TRACE(turnedAway);
        copy.lamp(0).setOn(true);
        copy.lamp(1).setOn(false);
        copy.lamp(2).setOn(false);
        wait(1s);
        QElapsedTimer elapsed;
        elapsed.start();
        QList<qint64> tries;
        bridge.handle = [&](const HttpPeer::Request& request) {
            // Qt's network access sends a request once more when its connection breaks before the reply.
            if (tries.isEmpty() || elapsed.elapsed() - tries.last() > 500)
                tries << elapsed.elapsed();
            if (turnedAway)
                request.answer(503, "");
            else
                request.socket->abort();
        };
        SetLumivestaLightSetting(0);
        ASSERT_TRUE(eventually([&] { return tries.size() == 3; }));
        runFor(300ms);
        EXPECT_THAT(QList({tries[1] - tries[0], tries[2] - tries[1]}),
                    ElementsAre(AllOf(Ge(1000), Lt(2000)), AllOf(Ge(2000), Lt(4000))));

        // A state for another lamp finds the bridge back, and the waiting one follows at once, not after the pause.
        back();
        wait(1s);
        copy.lamp(0).setOn(false);
        copy.lamp(1).setOn(true);
        SetLumivestaLightSetting(0);
        EXPECT_THAT(bridge.takeLampStates(2), ElementsAre('4' + full, '1' + full));
        // Before the next pause, of four seconds, would have ended.
        EXPECT_LT(elapsed.elapsed() - tries[2], 3000);
        EXPECT_THAT(bridge.takeLastStates(), IsEmpty());
    }
}

}  // namespace lumivesta
