#include "settings/setting_records.h"
#include "support/engine_fixture.h"
#include "units/unit_registry.h"
#include "units/unit_requests.h"

#include <sys/resource.h>
#include <unistd.h>

namespace lumivesta {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UnitSocket : public EngineTest {
protected:
    UnitSocket()
    {
        const auto collect = [this](const QString& text) { texts << text; };
        QObject::connect(MyUDPSock1, &UDPSock1::editorInfoArrived, collect);
        QObject::connect(MyUDPSock1, &UDPSock1::editorLevelsArrived, collect);
    }

    void receive(const QByteArray& datagram) { MyUDPSock1->receive(datagram, lamp.ip, SimulatedUnit::Port); }

    SimulatedUnit lamp{0, "CVD3.0"};
    QObject editor;
    QStringList texts;
};

TEST_F(UnitSocket, DiscoveryRegistersOnlyWhenAskedTo)
{
    const SimulatedUnit plain(1, "PoE1.0");
    DetectLumivestaLightUnits();
    runFor();
    EXPECT_EQ(unitRegistry().count(), 0);

    UDPSock1Mode = UnitSocketMode::Registering;
    DetectLumivestaLightUnits();
    DetectLumivestaLightUnits();
    ASSERT_TRUE(eventually([] { return unitRegistry().count() == 2; }));
    runFor();
    EXPECT_EQ(stored("count(//unit)"), "2");
    EXPECT_EQ(stored("concat(//unit[@type='CVD3.0']/@name, ' ', //unit[@type='CVD3.0']/@ip, ' ', //btn2/ch12/@value)"),
              "Constant Voltage Driver 10.99.0.11 187");
    EXPECT_EQ(stored("concat(count(//unit[@type='PoE1.0']/*), //ch12, //ch12/@value, //ch12/@dimspeed, //ch12/@color)"),
              "12Channel 12508w");
}

TEST_F(UnitSocket, ADiscoveryReplyReaddressesEveryCopyWithoutSaving)
{
    AddLumivestaLightUnit(lamp.mac.toLower(), "10.99.0.99", "9", lamp.type);
    const Setting setting = AddLumivestaLightSetting();
    DetectLumivestaLightUnits();

    ASSERT_TRUE(eventually([&] { return setting.units()[0].ip() == lamp.ip; }));
    EXPECT_EQ(findUnit(lamp.mac).port(), 1001);
    EXPECT_EQ(stored("//unit/@ip"), "10.99.0.99");
}

TEST_F(UnitSocket, HostileDatagramsChangeNothing)
{
    registerUnit(lamp);
    const QByteArray before = LumivestaLightXML->serialised();
    for (const QByteArray text : {"Ax' or '1'='1/7/0/0/Lumivest/LED5.1/0", "A", ""})
        receive(text);
    UDPSock1Mode = UnitSocketMode::Registering;
    for (const QByteArray text : {"Anew\x01/7/0/0/Lumivest/LED5.1/0", "Anew/7/0/0/Lumivest/LED\x02/0",
                                  "Anew/7/0/0/Lumivesta/LED5.1/0", "Anew/7/0/0/Lumivest/LED5.1/0/0"})
        receive(text);

    EXPECT_EQ(LumivestaLightXML->serialised(), before);
    EXPECT_TRUE(messages.take().isEmpty());
}

TEST_F(UnitSocket, FragmentsAreJoinedAndAnythingElseIsDropped)
{
    MyUDPSock1->setEditor(&editor, registerUnit(lamp).mac());
    const QByteArray reply = "\xFE\x32" + QByteArray(26, 0) + "\xFF";

    receive(reply.first(10));
    receive(reply.sliced(10));
    EXPECT_EQ(texts.size(), 1);

    receive(reply.first(10));
    receive(reply);
    receive("\xFE\x31" + reply.sliced(2));
    MyUDPSock1->receive(reply, lamp.ip, 1002);
    MyUDPSock1->receive(reply, "10.99.0.77", 1001);
    EXPECT_EQ(texts.size(), 1);

    receive(reply);
    EXPECT_EQ(texts.size(), 2);
}

TEST_F(UnitSocket, TheEditorGetsBothTextsAndTheChannelCountIsStored)
{
    const Unit unit = registerUnit(lamp);
    AddLumivestaLightSetting();
    unit.channel(0).set("watt", 10);
    lamp.channels = 2;
    lamp.voltage = 90;
    lamp.efficiency = 200;
    lamp.levels[0] = 7;
    MyUDPSock1->setEditor(&editor, lamp.mac);
    GetLumivestaUnitStatus(unit);

    ASSERT_TRUE(eventually([&] { return texts.size() == 2; }));
    EXPECT_THAT(texts, ElementsAre("Lumivesta Constant Voltage Driver version: 3.0 (1.4)\nInput voltage: 90 V.\n"
                                   "PWM frequency: 960 Hz.\nCircuit temperature: 41°C.\nThe unit is operating at "
                                   "reduced efficiency due to the heat threshold (80%).",
                                   "Intensity and energy consumption: 1.4% @ .3W\n"
                                   "     Channel 1: 2.8% @ 0.28W\n     Channel 2: 0% @ 0W\n"));
    EXPECT_EQ(stored("count(//unit[@channels=2])"), "2");

    lamp.channels = 255;
    GetLumivestaUnitStatus(unit);
    ASSERT_TRUE(eventually([&] { return texts.size() == 4; }));
    EXPECT_EQ(texts.last().count("Channel"), 12);
}

TEST_F(UnitSocket, TheWebPageComesBeforeTheEditorAndGetsEscapedText)
{
    const Unit unit = registerUnit(lamp);
    unit.set("channels", 1);
    unit.channel(0).setText("<b>");
    unit.channel(0).set("watt", 8);
    lamp.voltage = 90;
    lamp.levels[0] = 125;
    MyUDPSock1->setEditor(&editor, lamp.mac);
    UDPResult = lamp.ip;
    GetLumivestaUnitStatus(unit);

    ASSERT_TRUE(eventually([&] { return UDPResult != lamp.ip; }));
    EXPECT_TRUE(UDPResult.contains("<p>Input voltage: 9 V.</p>"));
    EXPECT_TRUE(UDPResult.endsWith("<br>50.0% @ 4.0W</b></p><p>&lt;b&gt;: 50% @ 4W</p>"));
    EXPECT_EQ(TotalWattage, 4);
    EXPECT_TRUE(texts.isEmpty());
}

TEST_F(UnitSocket, AnAddressChangeIsConfirmedOnce)
{
    sendSetIpCommand(lamp.mac, "10.99.0.50");
    ASSERT_TRUE(eventually([] { return UDPSock1Mode == UnitSocketMode::Idle; }));
    receive("A");
    EXPECT_EQ(lamp.ip, "10.99.0.50");
    EXPECT_THAT(messages.take(), ElementsAre("The LED driver IP-number has been set"));
}

TEST_F(UnitSocket, ASocketThatCannotBeOpenedIsLoggedWithItsReasonAndTriedAgain)
{
    const Unit unit = registerUnit(lamp);
    LogLines log;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const rlimit full = files;
    // The lowest free number is the first one that the limit forbids.
    files.rlim_cur = dup(0);
    close(static_cast<int>(files.rlim_cur));
    setrlimit(RLIMIT_NOFILE, &files);
    GetLumivestaUnitStatus(unit);
    setrlimit(RLIMIT_NOFILE, &full);
    EXPECT_THAT(log.take(), ElementsAre("No UDP socket could be opened: Too many open files"));

    GetLumivestaUnitStatus(unit);
    EXPECT_TRUE(eventually([&] { return !lamp.frames.isEmpty(); }));
    EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(UnitSocket, TheRegistryHoldsNinetyNineAndADeletionTakesTheCopies)
{
    const TestClock clock({{2014, 3, 5}, {9, 7, 2}});
    for (int n = 0; n < 100; ++n)
        AddLumivestaLightUnit(placeholderMac(), "192.168.0.220", "1001");
    EXPECT_THAT(messages.take(), ElementsAre("Sorry, you can only have up to 99 Lumivesta Light Units."));
    EXPECT_EQ(stored("concat(//unit[1]/@mac, ' ', //unit[2]/@mac, ' ', count(//@type), ' ', //ch1/@value)"),
              "201435972 201435973 0 125");

    AddLumivestaLightSetting();
    DeleteLumivestaLightUnit(1);
    EXPECT_EQ(stored("concat(count(//unit), ' ', count(//unit[@mac='201435973']))"), "196 0");
}

}  // namespace lumivesta
