#include "support/simulated_bridge.h"

#include "hue/bridge_records.h"
#include "hue/hue_client.h"
#include "support/basics.h"

#include <QJsonDocument>

namespace lumivesta {

namespace {

QByteArray error(int type)
{
    return R"([{"error":{"type":)" + QByteArray::number(type) + R"(,"address":"","description":"refused"}}])";
}

}  // namespace

SimulatedBridge::SimulatedBridge(const QString& id, const QString& address)
    : HttpPeer([this](const Request& request) { serve(request); }, address, 80),
      id(id), lamps{{"1", QJsonObject{{"name", "Desk"}}},
                    {"4", QJsonObject{{"name", "Bed & <b>side"}}},
                    {"7", QJsonObject{{"name", "Hall"}}}}
{
}

Bridge SimulatedBridge::registerPaired()
{
    AddPhilipsHueBridge(serverAddress().toString(), id);
    storeUserName(findBridge(id), userName);
    MyHueClient->contact(id);
    EXPECT_TRUE(eventually([&] { return findBridge(id).count() == lamps.size(); }));
    requests.clear();
    return findBridge(id);
}

QStringList SimulatedBridge::takeLampStates(int count)
{
    EXPECT_TRUE(eventually([&] { return m_lampStates.size() >= count; }));
    runFor(50ms);
    return std::exchange(m_lampStates, {});
}

QMap<QString, QString> SimulatedBridge::takeLastStates()
{
    runFor(1500ms);
    QMap<QString, QString> last;
    for (const QString& state : takeLampStates(0))
        last[state.section(' ', 0, 0)] = state.section(' ', 1);
    return last;
}

void SimulatedBridge::serve(const Request& request)
{
    const QString line = request.method + ' ' + request.path;
    const QString lamp = line.section('/', 4, 4);
    if (line == "POST /api") {
        request.answer(200, pair(QJsonDocument::fromJson(request.body).object()));
    } else if (line.section('/', 2, 2) != userName) {
        request.answer(200, error(1));
    } else if (line == "GET /api/" + userName + "/lights") {
        request.answer(200, QJsonDocument(lamps).toJson());
    } else {
        EXPECT_EQ(line, QString("PUT /api/" + userName + "/lights/" + lamp + "/state"));
        EXPECT_TRUE(lamps.contains(lamp));
        m_lampStates << lamp + ' ' + request.body;
        request.answer(200, R"([{"success":{"/lights/)" + lamp.toUtf8() + R"(/state/on":true}}])");
    }
}

QByteArray SimulatedBridge::pair(const QJsonObject& body) const
{
    EXPECT_EQ(body.keys(), QStringList{"devicetype"});
    EXPECT_THAT(body["devicetype"].toString().toStdString(), ::testing::MatchesRegex("lumivesta#.{0,19}"));
    return linkButtonPressed ? QByteArray(R"([{"success":{"username":")" + userName.toUtf8() + R"("}}])") : error(101);
}

}  // namespace lumivesta
