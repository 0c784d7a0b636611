#include "alarm/alarm_document.h"
#include "alarm/alarm_state.h"
#include "core/notices.h"
#include "support/ui/app_fixture.h"
#include "ui/controls/message_boxes.h"
#include "web/sharing.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

namespace lumivesta {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using StartUp = AppTest;

namespace {

/// Closes the box on the screen with its button, as the user does.
void pressOk()
{
    const QList<QMessageBox*> boxes = messageBoxes();
    ASSERT_FALSE(boxes.isEmpty()) << "No message box is on the screen";
    QTest::mouseClick(boxes.first()->button(QMessageBox::Ok), Qt::LeftButton);
}

}  // namespace

TEST_F(StartUp, TheFirstStartWritesItsDefaults)
{
    start();
    EXPECT_EQ(stored("concat(//port, //web, count(//password), //autoupdate)", "Lumivesta_prefs.xml"), "8080111");
    EXPECT_EQ(stored("concat(//homearmed/@recdur, ' ', //armed/@alert)", "Lumivesta_alarm.xml"), "60 10");
    EXPECT_TRUE(QDir(Alarmrecloc()).exists());
    EXPECT_FALSE(QFile::exists(LumivestaLightXMLFile));
}

TEST_F(StartUp, TheDataFolderAndItsFoldersAreTheUsersAlone)
{
    namespace fs = std::filesystem;
    const fs::path www = prefs::dataPath("www").toStdString();
    fs::create_directories(www);
    fs::permissions(www, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);  // as before
    start();
    for (const fs::path& folder : {www.parent_path(), www, www.parent_path() / "tmp"})
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
}

TEST_F(StartUp, StoredPreferencesHold)
{
    putFile(prefs::dataPath("Lumivesta_prefs.xml"),
            "<Lumivesta><web/><password>kept</password><sharemovies>-1</sharemovies><monitorcams>1</monitorcams>"
            "<sabotageemail>ab@cd.ef</sabotageemail><camaxs>1</camaxs><camaxsemail>a@cd.ef</camaxsemail></Lumivesta>");
    start();
    EXPECT_EQ(prefs::getprefsvalue("password"), "kept");
    EXPECT_EQ(ShareMovies, -1);
    EXPECT_TRUE(MonitorCams);
    EXPECT_FALSE(MonitorCamAxs);
}

TEST_F(StartUp, MessagesAndFailuresHoldNothingUp)
{
    start();
    showMessage("Twice");
    showMessage("Twice");
    QTimer failing;
    failing.setSingleShot(true);
    failing.callOnTimeout([] { throw std::runtime_error("lost"); });
    failing.start();
    runFor();
    EXPECT_THAT(dismissMessageBoxes(), UnorderedElementsAre("Twice", "An unexpected error occurred: lost"));
}

TEST_F(StartUp, AnUnreadablePreferencesFileIsToldInTurn)
{
    putFile(prefs::dataPath("Lumivesta_prefs.xml"), "<Lumivesta><port>8080</Lumivesta>");
    start();
    for (const char* text : {"XmlException", "Could not innitiate prefs."}) {
        EXPECT_THAT(messageBoxTexts(), ElementsAre(text));
        pressOk();
    }
    EXPECT_THAT(messageBoxTexts(), IsEmpty());
}

TEST_F(StartUp, MessagesOfTheRunComeInTurnAndOnceEach)
{
    start();
    showMessage("First");
    showMessageFor(mainWindow(), "Second");
    showMessage("First");
    showMessage("Third");
    showMessageFor(mainWindow(), "Second");
    for (const char* text : {"First", "Second", "Third"}) {
        EXPECT_THAT(messageBoxTexts(), ElementsAre(text));
        pressOk();
    }
    EXPECT_THAT(messageBoxTexts(), IsEmpty());
}

}  // namespace lumivesta
