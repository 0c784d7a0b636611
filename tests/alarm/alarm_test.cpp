#include "alarm/alarm_actions.h"
#include "alarm/alarm_document.h"
#include "alarm/recording.h"
#include "core/activity.h"
#include "core/texts.h"
#include "settings/setting_records.h"
#include "support/alarm_setup.h"
#include "support/engine_fixture.h"
#include "support/fake_program.h"
#include "support/http_peer.h"
#include "support/mail_peer.h"
#include "support/snapshot_heads.h"

#include <QScopeGuard>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace lumivesta {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

namespace {

constexpr const char* NoticeSent = "Alarm notifications have been sent";
constexpr const char* ImagesSent = "Camera images have been sent";
constexpr const char* RecordingStarted = "Remote video recording started";

/// A JPEG file as a camera would send it. The three bytes of its start leave the Base64 of the rest as it is.
QByteArray picture(const QByteArray& path)
{
    return "\xFF\xD8\xFFpicture " + path;
}

void playCamera(const HttpPeer::Request& request)
{
    constexpr const char* Page = "<html>Log in</html>";
    if (request.path == "/locked")
        return request.answer(401, "<html>error</html>");
    if (request.path == "/cut") {
        request.socket->write("HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nhalf");
        return request.socket->disconnectFromHost();
    }
    if (request.path.startsWith("/missing"))
        return request.answer(404, Page);
    if (request.path == "/page")
        return request.answer(200, Page, "Content-Type: text/html; charset=utf-8\r\n");
    if (request.path == "/labelled")
        return request.answer(200, Page, "Content-Type: image/jpeg\r\n");
    if (request.path == "/large")
        return request.answer(200, picture(request.path) + QByteArray(1 << 20, 'p'));
    if (request.path == "/png")
        return request.answer(200, "\x89PNG\r\n\x1A\n...", "Content-Type: image/png\r\n");
    request.answer(200, picture(request.path), request.path == "/typed" ? "Content-Type: text/html\r\n" : "");
}

/// The permission bits of a file.
mode_t modeOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
}

}  // namespace

class Alarm : public EngineTest {
    Service<Document> m_document{AlarmXML};
    AlarmServices m_services;

protected:
    Alarm()
    {
        openAlarmDocument();
        setAlarmrecloc(folder.path());
        server.enterInAlarmDocument();
        mailSettings().addRecipient("notice@example.org", RecipientMode::Notices);
        mailSettings().addRecipient("images@example.org", RecipientMode::Images);
        prefs::setprefsvalue("vlcloc", toShellPath(vlc.path));
        AlarmState = ArmState::Armed;
        AlarmTriggerer = "Porch (10.99.0.2)";
    }

    ~Alarm() override { EndCriticalActivityNow(); }

    /// Raises an alarm, lets its mails end, and returns all that it has said.
    QStringList raise()
    {
        const qsizetype before = voice.calls().size();
        server.messages.clear();
        ExecuteAlarm();
        EXPECT_TRUE(eventually([] { return !AlarmEmailRunning; }));
        AlarmVoice->say("end");
        EXPECT_TRUE(eventually([&] { return voice.lastArguments().mid(before).contains("end"); }));
        return voice.lastArguments().mid(before, voice.calls().size() - before - 1);
    }

    /// One run of the monitor: the mail that it has sent, if any.
    std::string monitor()
    {
        server.messages.clear();
        prefs::setprefsvalue("sabotageemail", "guard@example.org");
        MyCaMonitorThread->Run();
        MyCaMonitorThread->Run();
        EXPECT_TRUE(eventually([] { return !MyCaMonitorThread->isRunning(); }, 60s));
        EXPECT_LE(server.messages.size(), 1);
        return server.messages.value(0).text().toStdString();
    }

    TestClock clock{{{2015, 6, 1}, {9, 5, 3}}};
    const QDir folder{QDir::home().filePath("my films; $x")};
    const FakeProgram voice{"spd-say"};
    // It writes the address of what it records into the file that it is handed.
    const FakeProgram vlc{"vlc", R"(echo "$6" >> /dev/fd/3)"};
    MailPeer server;
    HttpPeer webcam{playCamera};
};

TEST_F(Alarm, OnlyWholePicturesOfActiveCamerasAreMailedAndKept)
{
    addCamera("idle", "", webcam.url("/idle").toString()).set("A", 0);
    addCamera("locked", "", webcam.url("/locked").toString());
    addCamera("cut", "", webcam.url("/cut").toString());
    addCamera("local", "", "file:///etc/passwd");
    const Camera good = addCamera("good", "", webcam.url("/good").toString());
    good.set("un", "ann");
    good.set("pw", QString(90, 'p'));

    EXPECT_THAT(raise(), ElementsAre(NoticeSent, ImagesSent));
    ASSERT_EQ(server.messages.size(), 2);
    EXPECT_THAT(server.messages[0].recipients, ElementsAre("<notice@example.org>"));
    EXPECT_THAT(server.messages[0].text().toStdString(),
                HasSubstr("Your Lumivesta Alarm was triggered on 2015-06-01 @ 09:05.03 by Porch (10.99.0.2)"));
    const MailPeer::Message images = server.messages[1];
    EXPECT_THAT(images.recipients, ElementsAre("<images@example.org>"));
    EXPECT_EQ(images.data.count("image/jpeg"), 1);
    EXPECT_TRUE(images.data.contains(QByteArray("picture /good").toBase64()));
    EXPECT_THAT(folder.entryList(QDir::Files), ElementsAre("20150601090503-5.jpg"));

    ASSERT_EQ(webcam.requests.size(), 3);
    // The cameras are asked all at once, and so they are answered in any order.
    EXPECT_FALSE(webcam.request("/locked").head.contains("Authorization"));
    EXPECT_TRUE(webcam.request("/good").head.contains("Basic " + ("ann:" + QByteArray(90, 'p')).toBase64() + "\r\n"));
    EXPECT_FALSE(CriticalActivity);
}

TEST_F(Alarm, ASnapshotThatFailsOrIsNoPictureLeavesItsReasonInTheLog)
{
    QUrl withSecrets = webcam.url("/missing?pwd=key");
    withSecrets.setUserInfo("ann:secret");
    const QString at = " at http://10.99.0.2:" + QString::number(webcam.serverPort());
    const std::tuple<const char*, QString, QString> cases[] = {
        // camera, its picture's address, the line in the log after the camera's name
        {"Missing", withSecrets.toString(), at + ": it answered with status 404"},
        {"Locked", webcam.url("/locked").toString(), at + ": it answered with status 401"},
        {"Closed", "http://10.99.0.2:9/snapshot.jpg", " at http://10.99.0.2:9: the connection was refused"},
        {"Page", webcam.url("/page").toString(), at + ": it sent a web page, not a picture"},
        {"Labelled", webcam.url("/labelled").toString(), at + ": it sent a web page, not a picture"},
        {"Cut", webcam.url("/cut").toString(), at + ": the connection was closed before the reply was whole"},
        {"Local", "file:///etc/passwd", ": it is no http or https address"},
    };
    std::vector<std::string> lines;
    for (const auto& [name, address, line] : cases) {
        addCamera(name, "10.99.0.9", address).set("pw", "secret");
        lines.push_back(("No snapshot came from the camera " + QString(name) + " (10.99.0.9)" + line).toStdString());
    }
    addCamera("Good", "10.99.0.9", webcam.url("/good").toString());
    addCamera("Png", "10.99.0.9", webcam.url("/png").toString());
    addCamera("Typed", "10.99.0.9", webcam.url("/typed").toString());
    LogLines log;

    EXPECT_THAT(raise(), ElementsAre(NoticeSent, ImagesSent));
    EXPECT_THAT(log.take(), testing::UnorderedElementsAreArray(lines));
    // Only the pictures are mailed and kept, still under the numbers of their cameras.
    EXPECT_EQ(server.messages.at(1).data.count("image/jpeg"), 3);
    EXPECT_THAT(folder.entryList(QDir::Files),
                ElementsAre("20150601090503-10.jpg", "20150601090503-8.jpg", "20150601090503-9.jpg"));
}

TEST_F(Alarm, ASnapshotIsAPictureByItsBytesWhateverItsHeadSays)
{
    const HttpPeer camera(sendSnapshot);
    for (const SnapshotReply& reply : snapshotReplies())
        addCamera(reply.name, "", camera.url(QString("/") + reply.name).toString());
    LogLines log;

    EXPECT_THAT(raise(), ElementsAre(NoticeSent, ImagesSent));
    const QByteArray mail = server.messages.at(1).data;
    QStringList kept;
    for (qsizetype number = 1; const SnapshotReply& reply : PictureReplies) {
        EXPECT_TRUE(mail.contains(reply.body.toBase64())) << reply.name;
        kept << "20150601090503-" + QString::number(number++) + ".jpg";
    }
    EXPECT_EQ(mail.count("image/jpeg"), qsizetype(PictureReplies.size()));
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), kept);
    EXPECT_THAT(log.take(), ElementsAre("No snapshot came from the camera login at http://10.99.0.2:" +
                                        std::to_string(camera.serverPort()) + ": it sent a web page, not a picture"));
}

TEST_F(Alarm, TheSnapshotsAreTakenAtTheTriggerAndMailedAfterTheNotice)
{
    addCamera("Porch", "", webcam.url("/good").toString());
    server.verdict.clear();  // the server takes the notice and does not answer
    ExecuteAlarm();
    ASSERT_TRUE(eventually([&] { return !webcam.requests.isEmpty(); }, 20s));
    ASSERT_TRUE(eventually([&] { return folder.exists("20150601090503-1.jpg"); }));
    runFor(300ms);
    EXPECT_EQ(server.messages.size(), 1);

    server.answerWaiting("250 taken\r\n");
    EXPECT_TRUE(eventually([] { return !AlarmEmailRunning; }));
    ASSERT_EQ(server.messages.size(), 2);
    EXPECT_THAT(server.messages[0].recipients, ElementsAre("<notice@example.org>"));
    EXPECT_TRUE(server.messages[1].data.contains(QByteArray("picture /good").toBase64()));
}

TEST_F(Alarm, TheAlertModeAndTheHoldOffChooseTheMails)
{
    const std::tuple<int, int, QStringList> steps[] = {
        // seconds later, alert, what is sent
        {0, NoticeAlert, {NoticeSent}},
        {30, FullAlert, {ImagesSent}},
        {30, NoticeAlert, {}},
        {1, FullAlert, {NoticeSent, ImagesSent}},
        {99, ImagesAlert, {ImagesSent}},
        {99, 5, {}},
        {99, NoAlert, {}},
    };
    for (const auto& [seconds, alert, sent] : steps) {
        clock.now = clock.now.addSecs(seconds);
        stateActions(ArmState::Armed).setAlert(alert);
        EXPECT_EQ(raise(), sent) << alert;
        EXPECT_EQ(server.messages.size(), sent.size());
    }
}

TEST_F(Alarm, ARunKeepsItsStateAndTheActivityAndIgnoresASecondAlarm)
{
    addCamera("good", "", webcam.url("/good").toString());
    ExecuteAlarm();
    EndCriticalActivity();
    EXPECT_TRUE(CriticalActivity);

    AlarmState = ArmState::HomeArmed;
    AlarmTriggerer = "Second";
    EXPECT_THAT(raise(), ElementsAre(NoticeSent, ImagesSent));
    EXPECT_TRUE(server.messages.at(1).data.contains("image/jpeg"));
    EXPECT_FALSE(server.messages.at(1).text().contains("Second"));
}

TEST_F(Alarm, NothingIsAnnouncedThatDidNotHappen)
{
    const Camera camera = addCamera("good", "", webcam.url("/good").toString(), "--sout=file/ts:/etc/passwd");
    server.verdict = "554 no\r\n";
    EXPECT_THAT(raise(), IsEmpty());
    EXPECT_EQ(server.messages.size(), 2);

    // Nobody to mail and a VLC that cannot run: the picture is still kept.
    while (mailSettings().count() > 0)
        mailSettings().child(0).remove();
    camera.set("vidURL", "http://10.99.0.2/video");
    QFile::setPermissions(vlc.path, QFile::ReadOwner);
    clock.now = clock.now.addSecs(61);
    EXPECT_THAT(raise(), IsEmpty());
    EXPECT_EQ(server.connections, 2);
    EXPECT_EQ(fileBytes(folder.filePath("20150601090604-1.jpg")), picture("/good"));

    // No folder to record into: the picture is still mailed.
    QFile::setPermissions(vlc.path, QFile::ReadOwner | QFile::ExeOwner);
    setAlarmrecloc(vlc.path + "/films");
    mailSettings().addRecipient("images@example.org", RecipientMode::Images);
    server.verdict = "250 taken\r\n";
    EXPECT_THAT(raise(), ElementsAre(ImagesSent));
    EXPECT_TRUE(server.messages.at(0).data.contains("image/jpeg"));
    EXPECT_THAT(vlc.calls(), IsEmpty());

    // None of these has held the next recording off.
    setAlarmrecloc(folder.path());
    mailSettings().setServer("");
    EXPECT_THAT(raise(), IsEmpty());
    ASSERT_TRUE(eventually([&] { return !vlc.calls().isEmpty(); }));

    // A VLC that has started is not yet one that records, nor is a video that another puts under the file's name.
    const QString video = folder.filePath("20150601090604-1.mp4");
    const QString moved = folder.filePath("moved.mp4");
    ASSERT_TRUE(eventually([&] { return !fileBytes(video).isEmpty(); }));
    ASSERT_TRUE(QFile::rename(video, moved));
    putFile(video, QByteArray(9000, 'x'));
    const auto append = [&](const QByteArray& bytes) {
        QFile file(moved);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    append(QByteArray(160, 'h'));
    runFor(600ms);
    EXPECT_FALSE(voice.lastArguments().contains(RecordingStarted));
    append(QByteArray(9000, 'v'));
    ASSERT_TRUE(eventually([&] { return voice.lastArguments().contains(RecordingStarted); }));
    runFor(600ms);
    EXPECT_EQ(voice.lastArguments().count(RecordingStarted), 1);
}

TEST_F(Alarm, EachActiveCameraIsRecordedOncePerHoldOff)
{
    const QString hostile = "rtsp://cam/a b;$(touch hacked)&x";
    addCamera("first", "", "", "rtsp://cam/1");
    addCamera("idle", "", "", "rtsp://cam/2").set("A", 0);
    addCamera("short", "", "", "rtsp://cam");
    addCamera("fourth", "", "", hostile);
    stateActions(ArmState::Armed).setAlert(NoAlert);
    stateActions(ArmState::Armed).set("recdur", "60; reboot");

    ExecuteAlarm();
    const auto call = [&](const QString& url) {
        return QStringList{"-q", "-Idummy", "--run-time=60", "--sout", "file/mp4:/dev/fd/3", url, "vlc://quit"};
    };
    EXPECT_TRUE(eventually([&] { return vlc.calls().size() >= 2; }));
    EXPECT_THAT(vlc.calls(), UnorderedElementsAre(call("rtsp://cam/1"), call(hostile)));
    // Each VLC holds the file of its own camera.
    EXPECT_TRUE(eventually([&] { return fileBytes(folder.filePath("20150601090503-4.mp4")) == hostile + '\n'; }));
    EXPECT_EQ(fileBytes(folder.filePath("20150601090503-1.mp4")), "rtsp://cam/1\n");

    const auto holdOff = AlarmRecEnd;
    clock.now = clock.now.addSecs(70);
    ExecuteAlarm();
    EXPECT_EQ(AlarmRecEnd, holdOff);
    clock.now = clock.now.addSecs(1);
    ExecuteAlarm();
    EXPECT_TRUE(eventually([&] { return vlc.calls().size() == 4; }));
    EXPECT_TRUE(eventually([&] { return QFile::exists(folder.filePath("20150601090614-1.mp4")); }));
}

TEST_F(Alarm, AVlcThatCannotStartOrFailsLeavesItsReasonInTheLog)
{
    addCamera("Porch", "10.99.0.9", "", "rtsp://ann:secret@10.99.0.9:554/user=ann_password=secret");
    stateActions(ArmState::Armed).setAlert(NoAlert);
    const FakeProgram failing("failing vlc", "exit 3");
    const FakeProgram killed("killed vlc", "kill -9 $$");
    const FakeProgram unstartable("unstartable vlc");
    QFile::setPermissions(unstartable.path, QFile::ReadOwner);
    const QString gone = QFileInfo(vlc.path).path() + "/gone vlc";
    const QString folder = QFileInfo(vlc.path).path();
    const std::string camera = "the camera Porch (10.99.0.9) at rtsp://10.99.0.9:554";
    const std::pair<QString, std::string> cases[] = {
        // VLC, the line in the log
        {failing.path, "VLC ended with exit status 3 while recording " + camera},
        {killed.path, "VLC ended with signal 9: Killed while recording " + camera},
        {unstartable.path, "VLC could not be started to record " + camera + ": Permission denied"},
        {gone, "VLC could not be started to record " + camera + ": " + gone.toStdString() + " is not there"},
        {folder, "VLC could not be started to record " + camera + ": " + folder.toStdString() + " is a folder"},
        {vlc.path, ""},
    };
    LogLines log;
    for (const auto& [program, line] : cases) {
        prefs::setprefsvalue("vlcloc", toShellPath(program));
        AlarmRecEnd.reset();
        ExecuteAlarm();
        std::vector<std::string> lines;
        const auto logged = [&] {
            std::ranges::copy(log.take(), std::back_inserter(lines));
            return !lines.empty();
        };
        if (line.empty()) {
            ASSERT_TRUE(eventually([&] { return !vlc.calls().isEmpty(); }));
            runFor(300ms);
            EXPECT_FALSE(logged()) << lines.front();
        } else {
            EXPECT_TRUE(eventually(logged)) << line;
            EXPECT_THAT(lines, ElementsAre(line));
        }
    }
}

TEST_F(Alarm, AFolderThatIsThereKeepsItsModesAndOneThatIsMadeIsClosedAsAreTheFilesWhateverTheUmask)
{
    const auto restore = qScopeGuard([before = umask(0)] { umask(before); });
    const FakeProgram recorder("recording vlc", R"(echo video >> "${5#file/mp4:}")");
    prefs::setprefsvalue("vlcloc", toShellPath(recorder.path));
    addCamera("Porch", "", webcam.url("/good").toString(), "rtsp://10.99.0.9/video");
    const auto statusOf = [&] {
        struct stat status {};
        EXPECT_EQ(stat(QFile::encodeName(folder.path()).constData(), &status), 0);
        return std::tuple{status.st_mode & 07777, status.st_uid, status.st_gid};
    };
    // The mode of a folder from before, one that the household shares or one open to all; 0 for none.
    for (const mode_t before : {02770, 0755, 0}) {
        SCOPED_TRACE(before);
        ASSERT_TRUE(QDir(folder).removeRecursively());
        if (before != 0) {
            ASSERT_TRUE(QDir().mkpath(folder.path()));
            ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), before), 0);
        }
        const auto status = before != 0 ? statusOf() : std::tuple{mode_t(0700), getuid(), getgid()};
        ASSERT_TRUE(saveAlarmDocument());
        openAlarmDocument();
        if (before != 0) {
            EXPECT_EQ(statusOf(), status);
        }

        clock.now = clock.now.addSecs(3600);
        EXPECT_THAT(raise(), testing::Contains(ImagesSent));
        const QString video = folder.filePath(getDateStr(clock.now) + "-1.mp4");
        ASSERT_TRUE(eventually([&] { return QFile::exists(video); }));
        EXPECT_EQ(statusOf(), status);
        EXPECT_EQ(modeOf(folder.filePath(getDateStr(clock.now) + "-1.jpg")), 0600);
        EXPECT_EQ(modeOf(video), 0600);
    }
}

TEST_F(Alarm, EachPictureAndVideoIsANewFileBesideWhatTheHouseholdPutUnderItsName)
{
    addCamera("Porch", "", webcam.url("/porch").toString(), "rtsp://10.99.0.9/video");
    addCamera("Garage", "", webcam.url("/garage").toString(), "rtsp://10.99.0.8/video");
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 02770), 0);
    const QString mine = QDir::home().filePath("my notes");
    putFile(mine, "mine");
    ASSERT_TRUE(
        QFile::setPermissions(mine, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString nowhere = QDir::home().filePath("planted");
    // A device of the test's own: a program that follows a link to the computer's /dev/null replaces it.
    const QString device = QDir::home().filePath("null device");
    ASSERT_EQ(mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const auto kindOf = [](const QString& path) {
        struct stat status {};
        return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
    };
    // What a member of the household puts under the name of the first camera's next picture and video
    const std::pair<const char*, std::function<bool(const QString&)>> planted[] = {
        {"a link to a file of the owner's", [&](const QString& name) { return QFile::link(mine, name); }},
        {"a link that leads nowhere", [&](const QString& name) { return QFile::link(nowhere, name); }},
        {"a link to a device", [&](const QString& name) { return QFile::link(device, name); }},
        {"a FIFO", [](const QString& name) { return mkfifo(QFile::encodeName(name).constData(), 0666) == 0; }},
        {"a folder", [](const QString& name) { return QDir().mkdir(name); }},
    };
    for (const auto& [what, plant] : planted) {
        SCOPED_TRACE(what);
        clock.now = clock.now.addSecs(3600);
        const QString stamp = getDateStr(clock.now);
        QStringList theirs;
        for (const QString suffix : {".jpg", ".mp4"}) {
            ASSERT_TRUE(plant(folder.filePath(stamp + "-1" + suffix)));
            // and fifty names of the second camera's, taken by files of the household's.
            theirs << stamp + "-2" + suffix;
            for (int number = 2; number <= 50; ++number)
                theirs << stamp + "-2-" + QString::number(number) + suffix;
        }
        for (const QString& name : theirs)
            putFile(folder.filePath(name), "theirs");
        const auto kind = kindOf(folder.filePath(stamp + "-1.jpg"));

        EXPECT_THAT(raise(), testing::Contains(ImagesSent));
        const auto video = [&](const QString& name, const QByteArray& url) {
            EXPECT_TRUE(eventually([&] { return fileBytes(folder.filePath(name)) == url + '\n'; }))
                << name.toStdString();
            EXPECT_EQ(modeOf(folder.filePath(name)), 0600) << name.toStdString();
        };
        video(stamp + "-1-2.mp4", "rtsp://10.99.0.9/video");
        video(stamp + "-2-51.mp4", "rtsp://10.99.0.8/video");
        for (const auto& [name, path] : {std::pair{stamp + "-1-2.jpg", "/porch"}, {stamp + "-2-51.jpg", "/garage"}}) {
            EXPECT_EQ(fileBytes(folder.filePath(name)), picture(path)) << name.toStdString();
            EXPECT_EQ(modeOf(folder.filePath(name)), 0600) << name.toStdString();
            // The mail names each picture as it is kept.
            EXPECT_TRUE(server.messages.last().data.contains(name.toUtf8())) << name.toStdString();
        }
        // Nothing that was there has changed, inside the folder or out.
        for (const QString suffix : {".jpg", ".mp4"})
            EXPECT_EQ(kindOf(folder.filePath(stamp + "-1" + suffix)), kind);
        for (const QString& name : theirs)
            EXPECT_EQ(fileBytes(folder.filePath(name)), "theirs") << name.toStdString();
        EXPECT_EQ(fileBytes(mine), "mine");
        EXPECT_EQ(modeOf(mine), 0644);
        EXPECT_FALSE(QFileInfo::exists(nowhere));
        EXPECT_EQ(kindOf(device), S_IFCHR);
    }
}

TEST_F(Alarm, AFolderThatCannotKeepTheFilesSaysWhyOnceForTheAlarm)
{
    addCamera("Porch", "", webcam.url("/porch").toString(), "rtsp://10.99.0.9/video");
    addCamera("Garage", "", webcam.url("/large").toString(), "rtsp://10.99.0.8/video");
    const QString file = QDir::home().filePath("a file");
    const QByteArray mountPoint = QFile::encodeName(folder.path());
    const auto mountDisk = [&](unsigned long flags) {
        return QDir().mkpath(folder.path()) && mount("tmpfs", mountPoint.constData(), "tmpfs", flags, "size=64k") == 0;
    };
    const auto unmount = qScopeGuard([&] { umount2(mountPoint.constData(), MNT_DETACH); });
    constexpr const char* NoFile = "No video or picture of the alarm can be kept in the recordings folder ";
    constexpr const char* NotAFile = "A video or picture of the alarm could not be kept in the recordings folder ";
    const std::tuple<const char*, std::function<bool(const QString& stamp)>, QString, QString> cases[] = {
        // what, how it comes about, the folder, the line of the log after the folder's name
        {"a file in the folder's place", [&](const QString&) { return putFile(folder.path(), "mine"), true; },
         folder.path(), NoFile + folder.path() + ": it is a file"},
        {"a file above it", [&](const QString&) { return putFile(file, "mine"), true; }, file + "/films",
         NoFile + file + "/films: it is not there, and cannot be made, since " + file + " is a file"},
        {"every name taken",
         [&](const QString& stamp) {
             for (const QString& stem : {stamp + "-1", stamp + "-2"}) {
                 for (const QString suffix : {".jpg", ".mp4"}) {
                     putFile(folder.filePath(stem + suffix), "theirs");
                     for (int number = 2; number <= 100; ++number)
                         putFile(folder.filePath(stem + '-' + QString::number(number) + suffix), "theirs");
                 }
             }
             return true;
         },
         folder.path(), NotAFile + folder.path() + ": every name from STAMP-1.mp4 to STAMP-1-100.mp4 is taken"},
        {"a read-only disk", [&](const QString&) { return mountDisk(MS_RDONLY); }, folder.path(),
         NotAFile + folder.path() + ": Read-only file system"},
        // The videos and the first picture fit, the second picture does not.
        {"a full disk", [&](const QString&) { return mountDisk(0); }, folder.path(),
         NotAFile + folder.path() + ": STAMP-2.jpg could not be written: No space left on device"},
    };
    LogLines log;
    for (const auto& [what, make, path, line] : cases) {
        SCOPED_TRACE(what);
        clock.now = clock.now.addSecs(3600);
        umount2(mountPoint.constData(), MNT_DETACH);
        QFile::remove(folder.path());
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_TRUE(make(getDateStr(clock.now)));
        setAlarmrecloc(path);
        log.take();

        // The mails go as ever, with the pictures.
        EXPECT_THAT(raise(), testing::Contains(ImagesSent));
        EXPECT_EQ(server.messages.last().data.count("image/jpeg"), 2);
        std::vector<std::string> told;
        std::ranges::copy_if(log.take(), std::back_inserter(told),
                             [](const std::string& said) { return said.find("recordings folder") != said.npos; });
        EXPECT_THAT(told, ElementsAre(QString(line).replace("STAMP", getDateStr(clock.now)).toStdString()));
        // What was there is left as it was, and no picture is kept in part.
        if (QFileInfo(folder.path()).isFile()) {
            EXPECT_EQ(fileBytes(folder.path()), "mine");
        }
        for (const QString& name : QDir(folder).entryList({"*-2*.jpg"}, QDir::Files))
            EXPECT_EQ(fileBytes(folder.filePath(name)), "theirs") << name.toStdString();
    }
    EXPECT_EQ(fileBytes(file), "mine");
}

TEST_F(Alarm, OnAFullDiskTheMailNamesOnlyWhatWasKeptAndTheLineSaysThatTheVideoWasNot)
{
    addCamera("Porch", "", webcam.url("/porch").toString(), "rtsp://10.99.0.9/video");
    const QByteArray mountPoint = QFile::encodeName(folder.path());
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    ASSERT_EQ(mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k"), 0);
    const auto unmount = qScopeGuard([&] { umount2(mountPoint.constData(), MNT_DETACH); });
    const QString mine = QDir::home().filePath("my notes");
    putFile(mine, "mine");
    const QString stamp = getDateStr(clock.now);
    for (const QString suffix : {".jpg", ".mp4"})
        ASSERT_TRUE(QFile::link(mine, folder.filePath(stamp + "-1" + suffix)));
    // Then the disk is filled.
    QFile filler(folder.filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {
    }
    filler.close();
    LogLines log;

    // The picture is in the mail all the same, but under no name: the folder holds none of it.
    EXPECT_THAT(raise(), ElementsAre(NoticeSent, ImagesSent));
    const QByteArray mail = server.messages.last().data;
    EXPECT_TRUE(mail.contains(picture("/porch").toBase64()));
    EXPECT_FALSE(mail.contains(stamp.toUtf8()));
    EXPECT_FALSE(mail.contains("filename"));
    // The one line of the alarm says that the video was not kept, and why; no empty video is left, and no VLC ran.
    std::vector<std::string> told;
    std::ranges::copy_if(log.take(), std::back_inserter(told),
                         [](const std::string& said) { return said.find("recordings folder") != said.npos; });
    EXPECT_THAT(
        told, ElementsAre(("A video or picture of the alarm could not be kept in the recordings folder " +
                           folder.path() + ": " + stamp + "-1-2.mp4 could not be written: No space left on " + "device")
                              .toStdString()));
    runFor(300ms);
    EXPECT_THAT(vlc.calls(), IsEmpty());
    EXPECT_THAT(folder.entryList(QDir::Files | QDir::System),
                UnorderedElementsAre("filler", stamp + "-1.jpg", stamp + "-1.mp4"));
    EXPECT_EQ(fileBytes(mine), "mine");
}

TEST_F(Alarm, LightsAtFullLevelAndOnlyASwitchPutsTheDimmerBack)
{
    SimulatedUnit lamp(0, "LED5.1");
    registerUnit(lamp);
    const QString setting = AddLumivestaLightSetting().id();
    const Bytes full = frame(0x00, {40}, {7});
    Masterdimmer = 0.4;

    setSwitchingSetting(ArmState::Disarmed, setting);
    switchAlarmState(ArmState::Disarmed);
    EXPECT_EQ(nextFrame(lamp), full);
    ExecuteAlarm();
    EXPECT_EQ(Masterdimmer, 0.4);

    const Scenario scenario = addScenario("Flash", 10, 0);
    scenario.addEvent(0, setting, FullLevel);
    for (const QString& target : {setting, scenario.id()}) {
        Masterdimmer = 0.4;
        stateActions(ArmState::Disarmed).setSetting(target);
        ExecuteAlarm();
        EXPECT_EQ(nextFrame(lamp), full);
        EXPECT_EQ(Masterdimmer, 1);
    }
}

TEST_F(Alarm, TheMonitorTakesAnySignOfLifeForACamera)
{
    const auto say = [](const char* bytes) { return [bytes](const auto& request) { request.socket->write(bytes); }; };
    const HttpPeer garbage(say("\x01\x02 not a web server\r\n"), "10.99.0.3", 80);
    const HttpPeer endless(say("HTTP/1.1 200 OK\r\n\r\n..."), "10.99.0.4", 80);
    const HttpPeer moved([](const auto& request) { request.answer(302, "", "Location: http://192.0.2.1/\r\n"); },
                         "10.99.0.5", 80);
    const HttpPeer hangsUp([](const auto& request) { request.socket->abort(); }, "10.99.0.6", 80);
    const HttpPeer frozen(say(""), "10.99.0.7", 80);
    QTcpServer notTls;
    ASSERT_TRUE(notTls.listen(QHostAddress("10.99.0.8"), 443));
    QObject::connect(&notTls, &QTcpServer::pendingConnectionAvailable,
                     [&] { notTls.nextPendingConnection()->write("HTTP/1.1 400 Bad Request\r\n\r\n"); });

    for (const char* ip : {"10.99.0.3", "10.99.0.4", "10.99.0.5", "10.99.0.6", "10.99.0.9", ""})
        addCamera("Alive", ip).set("un", "ann");
    addCamera("Alive", "10.99.0.8", "HTTPS://10.99.0.8/x.jpg");
    addCamera("Frozen", "10.99.0.7");
    addCamera("Unplugged", "10.99.0.200");
    addCamera("Far", "192.0.2.1");
    addCamera("Unknown", "camera.invalid");
    LogLines log;

    EXPECT_THAT(monitor(), HasSubstr("\nIP-cameras are offline: Frozen (10.99.0.7), Unplugged (10.99.0.200), "
                                     "Far (192.0.2.1), Unknown (camera.invalid)\r"));
    // Only the silent ones, with their reason. An unplugged camera's is a time-out, or a failed address look-up.
    const auto silent = [](const std::string& camera) { return "The camera " + camera + " gave no sign of life: "; };
    EXPECT_THAT(log.take(), ElementsAre(silent("Frozen (10.99.0.7) at http://10.99.0.7") + "no whole reply within 3 s",
                                        StartsWith(silent("Unplugged (10.99.0.200) at http://10.99.0.200")),
                                        silent("Far (192.0.2.1) at http://192.0.2.1") + "there is no route to the host",
                                        StartsWith(silent("Unknown (camera.invalid) at http://camera.invalid"))));
    EXPECT_EQ(notTls.findChildren<QTcpSocket*>().size(), 1);
    EXPECT_EQ(moved.requests.at(0).path, "/gimmiea4O4");
    EXPECT_FALSE(moved.requests.at(0).head.contains("Authorization"));
}

TEST_F(Alarm, TheMonitorAsksACameraAtAnIPv6AddressHoweverItWasEntered)
{
    const auto ip = [](const QStringList& command) {
        ASSERT_EQ(QProcess::execute("ip", command), 0) << command.join(' ').toStdString();
    };
    // A link whose name begins as an escaped byte would, "%ab", unless the URL writes it as a zone.
    ip({"link", "add", "ab1", "type", "veth", "peer", "name", "ab2"});
    for (const char* device : {"ab1", "ab2"})
        ip({"link", "set", device, "up"});
    struct Entry {
        const char* ip;
        const char* listensAt;
        int port = 80;
        const char* imageUrl = "";
    };
    // A bare address, with its link by name or by the interface's number, and the forms that a URL holds as they are.
    const Entry answering[] = {
        {"fd00:99::3", "fd00:99::3"},
        {"[fd00:99::4]", "fd00:99::4"},
        {"[fd00:99::5]:8080", "fd00:99::5", 8080},
        {"fe80::3%ab1", "fe80::3%ab1"},
        {"fe80::4%1", "fe80::4%lo"},
        {"fe80::5%ab1", "fe80::5%ab1", 443, "https://cam/x.jpg"},
    };
    std::vector<std::unique_ptr<HttpPeer>> cameras;
    for (const Entry& entry : answering) {
        const QStringList address = QString(entry.listensAt).split('%');
        ip({"address", "add", address.first() + "/64", "dev", address.value(1, "lo"), "nodad"});
        cameras.push_back(std::make_unique<HttpPeer>([](const auto& request) { request.answer(404, ""); },
                                                     entry.listensAt, entry.port));
        if (entry.port == 443)
            cameras.back()->encrypt();
        addCamera("Alive", entry.ip, entry.imageUrl);
    }
    // Where nobody answers.
    for (const char* address : {"fd00:98::1/64", "fe80::1/64"})
        ip({"address", "add", address, "dev", "lan0", "nodad"});
    addCamera("Unplugged", "fd00:98::200");
    addCamera("Unplugged", "fe80::200%lan0");
    // The system cannot tell on which link to ask.
    addCamera("Unlinked", "fe80::3");
    LogLines log;

    EXPECT_THAT(monitor(), HasSubstr("\nIP-cameras are offline: Unplugged (fd00:98::200), Unplugged (fe80::200%lan0), "
                                     "Unlinked (fe80::3)\r"));
    for (int camera = 0; const auto& peer : cameras) {
        SCOPED_TRACE(answering[camera++].ip);
        ASSERT_EQ(peer->requests.size(), 1);
        EXPECT_EQ(peer->requests.at(0).path, "/gimmiea4O4");
    }
    const auto silent = [](const std::string& camera) { return "The camera " + camera + " gave no sign of life: "; };
    EXPECT_THAT(log.take(), ElementsAre(StartsWith(silent("Unplugged (fd00:98::200) at http://[fd00:98::200]")),
                                        StartsWith(silent("Unplugged (fe80::200%lan0) at http://[fe80::200%25lan0]")),
                                        silent("Unlinked (fe80::3) at http://[fe80::3]") +
                                            "the address names no link of this computer's, as a link-local one must"));
}

TEST_F(Alarm, TheMonitorSaysOnceThatACameraFellSilentAndOnceThatItAnswersAgain)
{
    bool plugged = true;
    const HttpPeer porch(
        [&](const HttpPeer::Request& request) {
            if (plugged)
                request.answer(404, "");
        },
        "10.99.0.9", 80);
    addCamera("Porch", "10.99.0.9");
    const std::string camera = "The camera Porch (10.99.0.9) at http://10.99.0.9";
    const std::tuple<bool, const char*, std::vector<std::string>> checks[] = {
        // whether the camera is plugged in, the mail, the lines in the log
        {true, "", {}},
        {false, "offline: Porch (10.99.0.9)", {camera + " gave no sign of life: no whole reply within 3 s"}},
        {false, "", {}},
        {true, "back online", {camera + " answers again"}},
        {true, "", {}},
    };
    LogLines log;
    for (int check = 0; const auto& [pluggedIn, mail, lines] : checks) {
        SCOPED_TRACE(check++);
        plugged = pluggedIn;
        const std::string sent = monitor();
        EXPECT_EQ(sent.empty(), *mail == '\0');
        EXPECT_THAT(sent, HasSubstr(mail));
        EXPECT_EQ(log.take(), lines);
    }
}

TEST_F(Alarm, TheMonitorReportsEachChangeOfTheCountOnce)
{
    constexpr const char* Here = "10.99.0.9";
    constexpr const char* Gone = "192.0.2.1";
    const Camera garage = addCamera("Garage", Here);
    const Camera porch = addCamera("Porch", Here);
    EXPECT_EQ(monitor(), "");

    garage.set("ip", Gone);
    EXPECT_THAT(monitor(), HasSubstr("offline: Garage"));
    EXPECT_THAT(server.messages.at(0).recipients, ElementsAre("<guard@example.org>"));

    garage.set("ip", Here);
    porch.set("ip", Gone);
    EXPECT_EQ(monitor(), "");

    porch.set("ip", Here);
    EXPECT_THAT(monitor(), HasSubstr("All Lumivesta IP-cameras are back online :-)"));
}

}  // namespace lumivesta
