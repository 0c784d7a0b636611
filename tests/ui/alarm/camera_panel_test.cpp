#include "alarm/alarm_actions.h"
#include "alarm/alarm_document.h"
#include "core/light_state.h"
#include "core/texts.h"
#include "scenario/scenario_records.h"
#include "settings/setting_records.h"
#include "support/alarm_setup.h"
#include "support/fake_program.h"
#include "support/opened_urls.h"
#include "support/ui/app_fixture.h"
#include "ui/alarm/camera_editor.h"
#include "ui/alarm/url_field.h"
#include "ui/controls/striped_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace lumivesta {

using ::testing::ElementsAre;

class CameraPanel : public AppTest {
protected:
    CameraPanel()
    {
        prefs::setprefsvalue("ipalarm", "1");
        start();
    }

    static QComboBox* popup(int number) { return control<QComboBox>("PopupMenu" + QByteArray::number(number)); }
    static StripedList* list() { return control<StripedList>("CamListbox"); }
    static QString storedAlarm(const char* xpath) { return stored(xpath, "Lumivesta_alarm.xml"); }

    /// A control of the editor, some of whose names the panel has too.
    template <typename Control = QLineEdit>
    static Control* inEditor(const char* name)
    {
        auto* editor = control<CamWindow>("CamWindow");
        editor->activateWindow();
        EXPECT_TRUE(eventually([&] { return QApplication::activeWindow() == editor; }));
        return editor->findChild<Control*>(name);
    }

    static void editCamera(int row)
    {
        clickCell(list(), row, 1);
        click(control("BevelButton2"));
    }

    const FakeProgram voice{"spd-say"};
};

TEST_F(CameraPanel, ShowsWhatIsStoredAndWritesOnlyWhatTheUserChooses)
{
    AddLumivestaLightSetting().set("id", "L-1");
    addScenario("Flash", 100, 0).set("id", "S-1");
    stateActions(ArmState::Disarmed).setSetting("L-deleted");
    stateActions(ArmState::Disarmed).setRecordingSeconds(45);
    stateActions(ArmState::HomeArmed).setSetting("s-1");
    stateActions(ArmState::HomeArmed).set("recdur", "60.0");
    setSwitchingSetting(ArmState::Disarmed, "L-deleted");
    const QByteArray before = AlarmXML->serialised();

    clickRow(tags::Alarm);
    QList<int> rows;
    for (int number = 1; number <= 11; ++number)
        rows << popup(number)->currentIndex();
    EXPECT_THAT(rows, ElementsAre(-1, 2, 0, -1, 1, 2, 0, 3, 3, 0, -1));
    // Only the shown length is stored back, as the row's own number.
    EXPECT_EQ(AlarmXML->serialised(), QByteArray(before).replace(R"(recdur="60.0")", R"(recdur="60")"));

    for (const auto& [number, row] : {std::pair{2, 0}, {3, 1}, {6, 6}, {8, 1}, {9, 2}, {11, 2}})
        choose(popup(number), row);
    quit();
    EXPECT_EQ(storedAlarm("concat(//homearmed/@setting, '|', //armed/@setting, '|', //armed/@recdur, '|', "
                          "//homearmed/@alert, '|', //armed/@alert, '|', /*/@DAsetting, '|', //disarmed/@recdur)"),
              "|L-1|1800|1|2|S-1|45");
    EXPECT_TRUE(voice.calls().isEmpty());
}

TEST_F(CameraPanel, AMissingLengthOrMailChoiceReadsAsTheFirstRowAndIsStoredAsIt)
{
    for (const char* attribute : {"recdur", "alert"})
        stateActions(ArmState::Armed).node().remove_attribute(attribute);
    clickRow(tags::Alarm);
    EXPECT_EQ(popup(6)->currentIndex(), 0);
    EXPECT_EQ(popup(9)->currentIndex(), 0);
    quit();
    EXPECT_EQ(storedAlarm("concat(//armed/@recdur, '|', //armed/@alert)"), "0|0");
}

TEST_F(CameraPanel, SwitchesTheStateAndFollowsASwitchFromElsewhere)
{
    const Setting setting = AddLumivestaLightSetting();
    setSwitchingSetting(ArmState::Armed, setting.id());
    clickRow(tags::Alarm);

    choose(popup(10), 2);
    EXPECT_EQ(AlarmState, ArmState::Armed);
    EXPECT_EQ(ActiveSettingName, setting.name());
    EXPECT_EQ(popup(11)->currentIndex(), 1);

    switchAlarmState(ArmState::HomeArmed);
    EXPECT_EQ(popup(10)->currentIndex(), 1);
    EXPECT_EQ(control<QLabel>("Label8")->text(), "On \"Home Armed\" activate:");
    EXPECT_EQ(popup(11)->currentIndex(), 0);
    EXPECT_EQ(switchingSetting(ArmState::Armed), setting.id());

    EXPECT_TRUE(eventually([&] { return voice.calls().size() >= 2; }));
    EXPECT_THAT(voice.lastArguments(), ElementsAre("Lumivesta is \"Armed\"", "Lumivesta is \"Home Armed\""));
}

TEST_F(CameraPanel, AddsEditsAndRemovesCameras)
{
    const TestClock clock({{2015, 6, 1}, {9, 5, 3}});
    clickRow(tags::Alarm);
    for (const char* button : {"PushButton1", "PushButton2", "PushButton1"}) {
        click(control("BevelButton1"));
        EXPECT_EQ(control("CamWindow")->windowModality(), Qt::WindowModal);
        click(inEditor<QWidget>(button));
    }
    ASSERT_EQ(list()->rowCount(), 2);
    EXPECT_EQ(list()->cell(1, 1), "New IP-camera");

    editCamera(1);
    typeInto(inEditor("camnamefld"), "Porch");
    typeInto(inEditor("camipfld"), "10.99.0.2");
    typeInto(inEditor("camunfld"), "ann@home");
    typeInto(inEditor("campwfld"), "p/w:1");
    choose(inEditor<QComboBox>("PopupMenu1"), 2);
    choose(inEditor<QComboBox>("PopupMenu2"), 0);
    click(inEditor<QCheckBox>("homearmedCheckBox"));
    QTest::keyClick(inEditor("camnamefld"), Qt::Key_Return);

    EXPECT_FALSE(control("BevelButton3")->isEnabled());
    clickCell(list(), 0, 1);
    click(control("BevelButton3"));
    EXPECT_FALSE(control("BevelButton3")->isEnabled());
    clickRow(tags::Units);
    EXPECT_THAT(fileBytes(AlarmXMLFile).toStdString(),
                ::testing::HasSubstr(R"(<cams><cam id="C-20150601090504" name="Porch" ip="10.99.0.2" un="ann@home" )"
                                     R"(pw="p/w:1" vidURL="rtsp://ann%40home:p%2Fw%3A1@10.99.0.2:554/video.pro1" )"
                                     R"(imgURL="http://10.99.0.2/jpg/image.jpg" DA="1" HA="0" A="1"/></cams>)"));
}

TEST_F(CameraPanel, APresetWritesABareIPv6AddressInBracketsAndAnyOtherAddressAsItStands)
{
    const std::tuple<const char*, int, QString, QString> cases[] = {
        // the address entered, the preset, the video URL and the image URL that it gives
        {"fe80::7%eth0", 2, "rtsp://[fe80::7%25eth0]:554/video.pro1", "[fe80::7%25eth0]/jpg/image.jpg"},
        {"fd00::5", 1, "rtsp://[fd00::5]/axis-media/media.amp?videocodec=h264", "[fd00::5]/jpg/image.jpg"},
        {"[fd00::5]:81", 1, "rtsp://[fd00::5]:81/axis-media/media.amp?videocodec=h264", "[fd00::5]:81/jpg/image.jpg"},
        {"cam.home", 2, "rtsp://cam.home:554/video.pro1", "cam.home/jpg/image.jpg"},
    };
    clickRow(tags::Alarm);
    click(control("BevelButton1"));
    for (const auto& [ip, preset, video, image] : cases) {
        SCOPED_TRACE(ip);
        typeInto(inEditor("camipfld"), ip);
        choose(inEditor<QComboBox>("PopupMenu1"), preset);
        EXPECT_EQ(inEditor<UrlField>("camvideourlfld")->url(), video);
        EXPECT_EQ(inEditor<UrlField>("camimgurlfld")->url(), image);
        choose(inEditor<QComboBox>("PopupMenu1"), 0);
    }
}

TEST_F(CameraPanel, APasswordShowsOnlyWhileItsUrlIsEdited)
{
    const QString url = "rtsp://ann:se/cr@et@cam:554/video";
    addCamera("Porch", "10.99.0.2", "https://cam:81/x.jpg", url);
    clickRow(tags::Alarm);
    editCamera(0);
    QLineEdit* video = inEditor("camvideourlfld");
    EXPECT_EQ(video->text(), "rtsp://ann:••••••@cam:554/video");
    EXPECT_EQ(inEditor("camimgurlfld")->text(), "cam:81/x.jpg");

    video->setFocus();
    EXPECT_EQ(video->text(), url);
    QTest::keyClick(video, Qt::Key_End);
    QTest::keyClicks(video, "2");
    inEditor("camipfld")->setFocus();
    EXPECT_EQ(video->text(), "rtsp://ann:••••••@cam:554/video2");

    choose(inEditor<QComboBox>("PopupMenu1"), 0);
    click(inEditor<QWidget>("PushButton1"));
    EXPECT_EQ(cameras().at(0).videoUrl(), url + "2");
}

TEST_F(CameraPanel, TriesTheUrlsInOneVlcAndInTheBrowser)
{
    const FakeProgram vlc("vlc", "exec sleep 100");
    const OpenedUrls browser("https");
    prefs::setprefsvalue("vlcloc", toShellPath(vlc.path));
    addCamera("Porch", "10.99.0.2", "HTTPS://cam/x.jpg", " --extraintf=telnet");
    clickRow(tags::Alarm);
    editCamera(0);

    for (const char* url : {"", "rtsp://ann:pw@cam/a b;c", "rtsp://second"}) {
        if (*url)
            typeInto(inEditor("camvideourlfld"), url);
        click(inEditor<QWidget>("BevelButton1"));
    }
    EXPECT_TRUE(eventually([&] { return !vlc.calls().isEmpty(); }));
    runFor();
    EXPECT_THAT(vlc.calls(), ElementsAre(QStringList{"-q", "rtsp://ann:pw@cam/a b;c"}));

    click(inEditor<QWidget>("BevelButton2"));
    EXPECT_THAT(browser.urls, ElementsAre(QUrl("https://cam/x.jpg")));
}

TEST_F(CameraPanel, APreviewThatCannotStartForWantOfDescriptorsIsToldInOneLineAndTheNextOneStarts)
{
    SKIP_UNDER_THE_SANITIZERS();
    const FakeProgram vlc("vlc", "exec sleep 100");
    prefs::setprefsvalue("vlcloc", toShellPath(vlc.path));
    addCamera("Porch", "10.99.0.2", "http://cam/x.jpg", "rtsp://ann:pw@cam:554/live?pwd=secret");
    clickRow(tags::Alarm);
    editCamera(0);
    auto* preview = inEditor<QWidget>("BevelButton1");
    LogLines log;
    std::optional<NoDescriptorsLeft> noDescriptors(std::in_place);
    click(preview);
    noDescriptors.reset();
    EXPECT_THAT(log.take(), testing::Contains("VLC could not be started to show rtsp://cam:554: Too many open files"));

    click(preview);
    EXPECT_TRUE(eventually([&] { return !vlc.calls().isEmpty(); }));
}

}  // namespace lumivesta
