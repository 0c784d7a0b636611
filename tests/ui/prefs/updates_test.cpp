#include "core/ui_texts.h"
#include "core/version.h"
#include "schedule/heartbeat.h"
#include "support/http_peer.h"
#include "support/opened_urls.h"
#include "support/ui/app_fixture.h"
#include "ui/main/news_view.h"
#include "ui/prefs/update_check.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTranslator>

namespace lumivesta {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Updates : public AppTest {
protected:
    Updates()
    {
        UpdateFeed = host.url("/feed/");
        start();
    }

    static QString label() { return control("UpdateWindow")->findChild<QLabel*>("Label1")->text(); }
    static QPushButton* button() { return control("UpdateWindow")->findChild<QPushButton*>(); }
    static QString desktop(const QString& name = {}) { return QDir::homePath() + "/Desktop/" + name; }

    static QString check()
    {
        chooseMenuItem("CheckForUpdatesItem");
        EXPECT_TRUE(eventually([] { return label() != "Checking for updates..."; }, 30s));
        return label();
    }

    std::function<void(const HttpPeer::Request&)> serveDownload;
    HttpPeer host{[this](const HttpPeer::Request& request) {
        if (request.path == "/new.zip")
            serveDownload(request);
        else if (version != "silence")
            request.answer(status, request.path == "/feed/version.txt" ? version : location);
    }};
    int status = 200;
    QByteArray version = "99.0.1";
    QByteArray location = host.url("/new.zip").toEncoded();
};

TEST_F(Updates, TheMenuCommandSaysWhatTheFeedSaidOrThatItCouldNotCheck)
{
    const QString offer = t_ANewVersionIsAvailable() + "\nLumivesta ";
    const QString latest = t_NoNewVersions().replace('\r', '\n');
    const QString failed = t_CouldNotCheckForUpdates().replace('\r', '\n');
    const QByteArray running = getLumivestaVersion().section(' ', 1).toUtf8();
    const QByteArray good = location;
    const struct {
        int status;
        QByteArray version;
        QByteArray location;
        QString label;
    } cases[] = {
        {200, "99.0.1\r\n", good + '\n', offer + "99.0.1"},
        {200, running, good, latest},
        {200, running + "1", good, offer + running + "1"},
        {200, "0.9999.9999", good, latest},
        {200, "99.0", good, failed},
        {200, "99.0.1/../../evil", good, failed},
        {200, "<html>99.0.1</html>", good, failed},
        {404, "99.0.1", good, failed},
        {200, "99.0.1", "", failed},
        {200, "99.0.1", "file://localhost/etc/passwd", failed},
        {200, "silence", good, failed},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE((row.version + ' ' + row.location).toStdString());
        std::tie(status, version, location) = std::tie(row.status, row.version, row.location);
        const bool offered = row.label.startsWith(offer);
        EXPECT_EQ(check(), row.label);
        EXPECT_EQ(button()->text(), offered ? t_DownloadTheNewVersion() : t_Close());
        EXPECT_EQ(controlsNamed("ProgressBar1").size(), offered ? 1 : 0);
        EXPECT_EQ(controlsNamed("UpdateWindow").size(), 1);
    }
    click(button());
    EXPECT_THAT(controlsNamed("UpdateWindow"), IsEmpty());
}

TEST_F(Updates, TheDailyCheckShowsOnlyANewerVersionAndOnlyIfWanted)
{
    const struct {
        QByteArray version;
        const char* autoupdate;
        int requests;
        bool shown;
    } cases[] = {
        {"0.0.1", "1", 1, false}, {"junk", "1", 1, false}, {"99.0.1", "-1", 2, false}, {"99.0.1", "1", 2, true}};
    for (const auto& row : cases) {
        version = row.version;
        prefs::setprefsvalue("autoupdate", row.autoupdate);
        host.requests.clear();
        emit MyScheduleTimer->dailyWorkDue();
        ASSERT_TRUE(eventually([&] { return host.requests.size() == row.requests; }));
        EXPECT_EQ(eventually([] { return !controlsNamed("UpdateWindow").isEmpty(); }, row.shown ? 10s : 1s), row.shown);
    }
    EXPECT_EQ(button()->text(), t_DownloadTheNewVersion());
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(Updates, AFailedDownloadIsReportedLeavesNoFileAndCanBeTriedAgain)
{
    using Request = HttpPeer::Request;
    const std::function<void(const Request&)> failures[] = {
        [](const Request& request) { request.answer(404, "Not here"); },
        [](const Request& request) { request.answer(200, ""); },
        [](const Request& request) { request.answer(302, "", "Location: file:///etc/passwd\r\n"); },
        [](const Request& request) {
            request.socket->write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf");
            request.socket->disconnectFromHost();
        },
        [](const Request& request) {
            putFile(QDir::homePath() + "/Desktop", "a file where the folder should be");
            request.answer(200, "whole");
        },
    };
    check();
    for (const auto& failure : failures) {
        serveDownload = failure;
        click(button());
        ASSERT_TRUE(eventually([] { return button()->isEnabled(); }));
        EXPECT_THAT(messageBoxOwners(), ElementsAre("UpdateWindow"));
        EXPECT_EQ(dismissMessageBoxes().size(), 1);
        EXPECT_EQ(button()->text(), t_DownloadTheNewVersion());
        EXPECT_THAT(QDir(desktop()).entryList(QDir::Files | QDir::Hidden), IsEmpty());
    }
    EXPECT_FALSE(eventually([] { return mainWindow()->isHidden(); }, 4s));
}

TEST_F(Updates, ADownloadShowsItsProgressTakesAFreeNameIsRevealedAndEndsTheProgram)
{
    OpenedUrls opened("file");
    putFile(desktop("Lumivesta 99.0.1.zip"), "mine");
    putFile(desktop("Lumivesta 99.0.1(1).zip"), "mine");
    serveDownload = [](const auto& request) { request.socket->write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n"); };
    check();
    click(button());
    ASSERT_TRUE(eventually([&] { return host.requests.size() == 3; }));
    // Qt holds back the reports that come in a download's first moments.
    runFor(300ms);
    QTcpSocket* download = host.requests.last().socket;
    download->write("01234");
    EXPECT_TRUE(eventually([] { return control<QProgressBar>("ProgressBar1")->value() == 50; }));

    version = "99.0.2";
    chooseMenuItem("CheckForUpdatesItem");
    download->write("56789");
    ASSERT_TRUE(eventually([] { return label() == t_DownloadComplete(); }));
    EXPECT_EQ(button()->text(), t_Close());
    EXPECT_EQ(fileBytes(desktop("Lumivesta 99.0.1(2).zip")), "0123456789");
    EXPECT_EQ(fileBytes(desktop("Lumivesta 99.0.1.zip")), "mine");
    EXPECT_TRUE(eventually([] { return mainWindow()->isHidden(); }));
    EXPECT_THAT(opened.urls, ElementsAre(QUrl::fromLocalFile(QDir::homePath() + "/Desktop")));
}

/// Names a web site, or none, as a packager's build or a translation may.
class SiteName : public QTranslator {
public:
    // Empty but not null, since a null text would let the build's own site through.
    explicit SiteName(const char* site) : m_site(QString(0, QChar()) + site)
    {
        QCoreApplication::installTranslator(this);
    }

    bool isEmpty() const override { return false; }
    QString translate(const char*, const char*, const char* key, int) const override
    {
        return key && key == std::string_view("LumivestaLightModule.t_WebSiteAddress") ? m_site : QString();
    }

private:
    QString m_site;
};

TEST_F(AppTest, WhatNeedsAnAddressThatTheBuildDoesNotNameIsDisabledAndNoCheckRuns)
{
    HttpPeer host([](const HttpPeer::Request& request) { request.answer(200, "99.0.1"); });
    const struct {
        const char* site;
        QUrl feed;
        QUrl news;
        QStringList help;
        bool feedAsked;
    } cases[] = {
        {"", {}, {}, {"(Check for updates...)", "(Latest news)", "(Web site)"}, false},
        {"www.example.org",
         host.url("/feed/"),
         host.url("/news/"),
         {"Check for updates...", "Latest news", "www.example.org"},
         true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.site);
        const SiteName site(row.site);
        UpdateFeed = row.feed;
        NewsPages = row.news;
        host.requests.clear();
        start();
        EXPECT_EQ(readMenu("HelpMenu"), row.help);

        emit MyScheduleTimer->dailyWorkDue();
        const auto feedAsked = [&] {
            return std::ranges::any_of(host.requests, [](const auto& r) { return r.path.startsWith("/feed/"); });
        };
        EXPECT_EQ(eventually(feedAsked, row.feedAsked ? 10s : 1s), row.feedAsked);
        chooseMenuItem("Preferences");
        const auto* box = control("PrefsWindow")->findChild<QCheckBox*>("AutoUpdateCheckBox");
        EXPECT_EQ(box->isEnabled(), row.feedAsked);
        EXPECT_TRUE(box->isChecked());
    }
    const SiteName site("www.example.org");
    OpenedUrls opened("http");
    chooseMenuItem("WebSiteItem");
    EXPECT_THAT(opened.urls, ElementsAre(QUrl("http://www.example.org")));
}

TEST_F(AppTest, AboutShowsTheVersionOnceAndClosesAtAClick)
{
    start();
    chooseMenuItem("about_llumivesta");
    chooseMenuItem("about_llumivesta");
    ASSERT_EQ(controlsNamed("AboutWD").size(), 1);
    EXPECT_EQ(control<QLabel>("VersionLabel")->text(), getLumivestaVersion());
    click(control("VersionLabel"));
    EXPECT_THAT(controlsNamed("AboutWD"), IsEmpty());
}

}  // namespace lumivesta
