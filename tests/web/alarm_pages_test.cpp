#include "core/activity.h"
#include "support/alarm_setup.h"
#include "support/fake_program.h"
#include "support/http_peer.h"
#include "support/mail_peer.h"
#include "support/snapshot_heads.h"
#include "support/two_links.h"
#include "support/web_fixture.h"

#include <QProcess>
#include <net/if.h>

namespace lumivesta {

using ::testing::ElementsAre;
using ::testing::Not;

class AlarmPages : public WebTest {
protected:
    AlarmPages() { prefs::setprefsvalue("ipalarm", "1"); }
    ~AlarmPages() override { EndCriticalActivityNow(); }

    const TestClock clock{{{2015, 6, 1}, {9, 5, 3}}};
    const FakeProgram voice{"spd-say"};
    MailPeer server;

private:
    AlarmServices m_services;
};

TEST_F(AlarmPages, OnlyACameraThatIsActiveInTheStateRaisesTheAlarm)
{
    addCamera("Porch", "10.99.0.60");
    addCamera("Twin", "10.99.0.60").set("DA", 1);
    using enum ArmState;
    const struct {
        ArmState state;
        const char *password, *from, *target;
        int status;
        bool raised;
    } cases[] = {
        {Armed, "secret", "10.99.0.60", "/TRIGGER", 200, true}, {Armed, "secret", "10.99.0.60", "/trigger?", 200, true},
        {Disarmed, "", "10.99.0.60", "/TRIGGER", 200, false},   {Off, "", "10.99.0.60", "/TRIGGER", 200, false},
        {Armed, "", PhoneAddress, "/TRIGGER", 200, false},      {Armed, "secret", PhoneAddress, "/TRIGGER", 401, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        AlarmState = c.state;
        AlarmTriggerer.clear();
        prefs::setprefsvalue("password", c.password);
        const WebReply reply = webGet(c.target, "", c.from);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.header("Content-Length"), c.status == 200 ? "367" : "382");
        EXPECT_EQ(AlarmTriggerer, c.raised ? "Porch (10.99.0.60)" : "");
    }
}

TEST_F(AlarmPages, ACameraIsKnownByItsAddressHoweverTheAddressWasWritten)
{
    ASSERT_EQ(QProcess::execute("ip", {"address", "replace", "fd00:99::60/64", "dev", "lo", "nodad"}), 0);
    AlarmState = ArmState::Armed;
    prefs::setprefsvalue("password", "secret");
    // As a camera's own page may show its address, and as the system gives it.
    for (const char* entered : {"FD00:0099:0000:0000:0000:0000:0000:0060", "fd00:99:0:0::60", "fd00:99::60"}) {
        SCOPED_TRACE(entered);
        AlarmTriggerer.clear();
        const Camera camera = addCamera("Porch", entered);
        EXPECT_EQ(webGet("/TRIGGER", "", "fd00:99::60").status, 200);
        EXPECT_EQ(AlarmTriggerer, QString("Porch (%1)").arg(entered));
        camera.remove();
    }
    // Nor does a neighbour pass for it.
    addCamera("Porch", "fd00:99:0:0::60");
    ASSERT_EQ(QProcess::execute("ip", {"address", "replace", "fd00:99::61/64", "dev", "lo", "nodad"}), 0);
    EXPECT_EQ(webGet("/TRIGGER", "", "fd00:99::61").status, 401);
}

TEST_F(AlarmPages, ACameraEnteredWithItsLinkIsThatLinksDeviceAlone)
{
    const TwoLinks links;
    AlarmState = ArmState::Armed;
    prefs::setprefsvalue("password", "secret");
    const QString numberOfA = QString::number(if_nametoindex("cA0"));
    // Its link by name or by number, in any spelling of the address; a name that the system does not know, as it
    // compares names, is no link's. Without a link, the device at that address on any link.
    const struct {
        QString entered;
        int fromA, fromB;
    } cases[] = {
        {"fe80::7%cA0", 200, 401}, {"FE80:0:0:0:0:0:0:0007%" + numberOfA, 200, 401},
        {"fe80::7%cB0", 401, 200}, {"fe80::7%CA0", 401, 401},
        {"fe80::7%cC0", 401, 401}, {"fe80::7", 200, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered.toStdString());
        const Camera camera = addCamera("Porch", c.entered);
        for (const auto& [link, status] : {std::pair("cA0", c.fromA), std::pair("cB0", c.fromB)}) {
            SCOPED_TRACE(link);
            AlarmTriggerer.clear();
            const std::unique_ptr<WebClient> caller = links.callerOn(link);
            caller->sendGet("/TRIGGER");
            EXPECT_EQ(caller->reply().status, status);
            EXPECT_EQ(AlarmTriggerer, status == 200 ? "Porch (" + c.entered + ")" : "");
        }
        camera.remove();
    }
}

TEST_F(AlarmPages, NothingActsWhileTheAlarmIsOffOrWithoutTheLogin)
{
    addCamera("Porch", "10.99.0.60");
    const QByteArray request = "/alarm?arm=2&panic=1&showcams=1";
    prefs::setprefsvalue("ipalarm", "-1");
    EXPECT_EQ(webGet(request).status, 404);

    prefs::setprefsvalue("ipalarm", "1");
    prefs::setprefsvalue("password", "secret");
    EXPECT_THAT(webGet(request, "", "10.99.0.60").body, Holds(R"(action="/alarm" method="post">Password:)"));
    prefs::setprefsvalue("apw", "1234");
    EXPECT_THAT(webGet(request + "&pw=secret").body, Holds("Alarm Code:"));
    EXPECT_EQ(AlarmState, ArmState::Disarmed);
    EXPECT_EQ(AlarmTriggerer, "");

    EXPECT_THAT(webPost("/alarm", "pw=1234&arm=2").cookieLine(), Holds("lv0l="));
    EXPECT_EQ(AlarmState, ArmState::Armed);
}

TEST_F(AlarmPages, OnlyTheThreeStatesSwitchAndPanicArmsFirst)
{
    const QByteArray page = webGet("/alarm?arm=1").body;
    EXPECT_THAT(page, Holds("<div class=\"mood_setting_list_even\">\n<h2>• Home Armed •</h2>\n</div>\n"
                            "<div class=\"mood_setting_list_odd\">\n<a href=\"alarm?arm=2\"><h2>Armed</h2></a>\n"));
    for (const char* value : {"7", "-1", "off", "0.5", "00", ""})
        EXPECT_EQ(webGet(QByteArray("/alarm?arm=") + value).body, page) << value;

    server.enterInAlarmDocument();
    mailSettings().addRecipient("a@example.org", RecipientMode::Notices);
    stateActions(ArmState::HomeArmed).setAlert(NoAlert);
    EXPECT_THAT(webGet("/alarm?arm=2&panic=1").body, Holds("<h2>• Panic button •</h2>"));
    ASSERT_TRUE(eventually([&] { return voice.calls().size() == 3; }));
    EXPECT_THAT(voice.lastArguments(), ElementsAre("Lumivesta is \"Home Armed\"", "Lumivesta is \"Armed\"",
                                                   "Alarm notifications have been sent"));
    EXPECT_THAT(server.messages.at(0).text(), Holds("by Panic button"));
}

TEST_F(AlarmPages, ACameraThatFailsShowsNoOldPictureAndLeavesItsReasonInTheLog)
{
    const QByteArray fresh = "\xFF\xD8\xFF fresh";
    const HttpPeer webcam([&](const auto& request) {
        if (request.path == "/page")
            request.answer(200, "<html>log in</html>", "Content-Type: text/html\r\n");
        else
            request.answer(request.path.mid(1).toInt(), fresh);
    });
    addCamera("Blind", "", "https://");
    addCamera("<b>&", "", webcam.url("/200").toString()).set("A", 0);
    addCamera("Locked", "", webcam.url("/401").toString());
    addCamera("Page", "10.99.0.61", webcam.url("/page").toString());
    for (const char* name : {"cam0.jpg", "cam1.jpg", "cam2.jpg", "cam3.jpg"})
        putWebFile(name, "old");
    LogLines log;

    EXPECT_THAT(webGet("/alarm").body, Not(Holds("<img")));
    EXPECT_TRUE(webcam.requests.isEmpty());

    const QByteArray page = webGet("/alarm?showcams=1").body;
    EXPECT_THAT(page, Holds("<div class=\"mood_setting_list_even\">\n"
                            "<h2><a href=\"cam1.jpg?20150601090503\">&lt;b&gt;&amp;</a></h2>\n"
                            "<img width=\"100%\" src=\"cam1.jpg?20150601090503\">\n</div>\n"
                            "<div class=\"mood_setting_list_odd\">\n<h2><a href=\"cam2.jpg?"));
    EXPECT_THAT(page, Not(Holds("Blind")));
    EXPECT_EQ(webGet("/cam1.jpg?20150601090503").body, fresh);
    for (const char* name : {"/cam0.jpg", "/cam2.jpg", "/cam3.jpg"})
        EXPECT_EQ(webGet(name).status, 404) << name;
    const QString at = " at http://10.99.0.2:" + QString::number(webcam.serverPort()) + ": ";
    EXPECT_THAT(log.take(),
                testing::UnorderedElementsAre(
                    ("No snapshot came from the camera Locked" + at + "it answered with status 401").toStdString(),
                    ("No snapshot came from the camera Page (10.99.0.61)" + at + "it sent a web page, not a picture")
                        .toStdString()));
}

TEST_F(AlarmPages, ASnapshotIsShownByItsBytesWhateverItsHeadSays)
{
    const HttpPeer webcam(sendSnapshot);
    for (const SnapshotReply& reply : snapshotReplies())
        addCamera(reply.name, "", webcam.url(QString("/") + reply.name).toString());
    putWebFile("cam7.jpg", "old");
    LogLines log;

    const QByteArray page = webGet("/alarm?showcams=1").body;
    for (int position = 0; const SnapshotReply& reply : PictureReplies) {
        const QByteArray file = "cam" + QByteArray::number(position++) + ".jpg?20150601090503";
        EXPECT_THAT(page, Holds(file + "\">" + reply.name + "</a></h2>\n<img width=\"100%\" src=\"" + file));
        EXPECT_EQ(webGet("/" + file).body, reply.body) << reply.name;
    }
    EXPECT_EQ(webGet("/cam7.jpg").status, 404);
    EXPECT_THAT(log.take(), ElementsAre("No snapshot came from the camera login at http://10.99.0.2:" +
                                        std::to_string(webcam.serverPort()) + ": it sent a web page, not a picture"));
}

TEST_F(AlarmPages, ASlowCameraHoldsNobodyElseAndAViewerWhoHangsUpIsReported)
{
    const HttpPeer frozen([](const auto&) {});
    addCamera("Frozen", "", frozen.url("/image").toString());
    server.enterInAlarmDocument();
    prefs::setprefsvalue("camaxsemail", "guard@example.org");
    MonitorCamAxs = true;

    server.pauseAccepting();
    WebClient viewer;
    viewer.sendGet("/alarm?showcams=1");
    ASSERT_TRUE(eventually([&] { return !frozen.requests.isEmpty(); }));
    viewer.socket.abort();
    EXPECT_EQ(webGet("/alarm").status, 200);
    runFor();

    server.resumeAccepting();
    ASSERT_TRUE(eventually([&] { return !server.messages.isEmpty(); }));
    EXPECT_THAT(server.messages[0].recipients, ElementsAre("<guard@example.org>"));
    EXPECT_THAT(server.messages[0].text(),
                Holds("Your Lumivesta Alarm camera images were viewed on 2015-06-01 @ 09:05.03 by 10.99.0.50"));
}

}  // namespace lumivesta
