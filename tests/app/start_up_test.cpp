#include "alarm/alarm_document.h"
#include "alarm/alarm_state.h"
#include "core/notices.h"
#include "support/ui/app_fixture.h"
#include "web/sharing.h"

#include <QDir>
#include <QTimer>

namespace lumivesta {

using ::testing::UnorderedElementsAre;

using StartUp = AppTest;

TEST_F(StartUp, TheFirstStartWritesItsDefaults)
{
    start();
    EXPECT_EQ(stored("concat(//port, //web, count(//password), //autoupdate)", "Lumivesta_prefs.xml"), "8080111");
    EXPECT_EQ(stored("concat(//homearmed/@recdur, ' ', //armed/@alert)", "Lumivesta_alarm.xml"), "60 10");
    EXPECT_TRUE(QDir(Alarmrecloc()).exists());
    EXPECT_FALSE(QFile::exists(LumivestaLightXMLFile));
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

}  // namespace lumivesta
