#include "alarm/alarm_document.h"
#include "core/activity.h"
#include "core/lights_document.h"
#include "core/pictures.h"
#include "core/prefs.h"
#include "core/service.h"
#include "media/movies_document.h"
#include "platform/files.h"
#include "support/basics.h"

#include <QDir>
#include <sys/mount.h>

namespace lumivesta {

using ::testing::ElementsAre;

class Documents : public ::testing::Test {
protected:
    MessageLog messages;
    const QString prefsFile = prefs::dataPath("Lumivesta_prefs.xml");
    const QString lightsFile = prefs::dataPath("Lumivesta_lights.xml");
    Service<Document> lights{LumivestaLightXML};
};

TEST_F(Documents, PreferencesAreWrittenAtOnceAndPrivately)
{
    prefs::setprefsvalue("port", "1");
    prefs::setprefsvalue("password", QString("<&\"\x01") + QChar(0xFFFF) + QChar(0xD800));
    prefs::setprefsvalue("apw", " ");
    prefs::setprefsvalue("port", "2");
    prefs::setprefsvalue("", "x");

    EXPECT_EQ(stored("concat(count(/Lumivesta/*), name(/*/*), //port, '[', //apw, ']')", "Lumivesta_prefs.xml"),
              "3port2[ ]");
    EXPECT_TRUE(stored("//password", "Lumivesta_prefs.xml").startsWith("<&\""));
    EXPECT_EQ(prefs::getprefsvalue("Port"), "");
    EXPECT_THAT(messages.take(), ElementsAre("Can not set prefs, the element name was empty."));
    for (const QString& path : {prefsFile, prefs::prefsfolder()})
        EXPECT_EQ(QFile::permissions(path).toInt() & 0x77, 0);
}

TEST_F(Documents, UnreadablePreferencesAreReportedOnceAndLeftAlone)
{
    putFile(prefsFile, "<Lumivesta><password>secret</Lumi");
    EXPECT_EQ(prefs::getprefsvalue("password"), "");
    prefs::setprefsvalue("web", "1");

    EXPECT_EQ(prefs::getprefsvalue("web"), "");
    EXPECT_EQ(fileBytes(prefsFile), "<Lumivesta><password>secret</Lumi");
    EXPECT_THAT(messages.take(), ElementsAre("XmlException", "Could not innitiate prefs."));
}

TEST_F(Documents, OldAndHandEditedLightsAreRepairedInMemory)
{
    const QByteArray old = R"(<LumivestaLight>
        <mysettings> <setting name="a"><name>b</name></setting> <setting name="c"><name/></setting> </mysettings>
        <myscenarios><scenario><event/><event dim="0"/></scenario></myscenarios>
    </LumivestaLight>)";
    putFile(lightsFile, old);
    EXPECT_TRUE(openLightsDocument());
    EXPECT_EQ(fileBytes(lightsFile), old);

    EXPECT_EQ(settingAt(0).name() + settingAt(1).name(), "bc");
    SaveLumivestaLightXML();
    EXPECT_EQ(stored("concat(name(/*/*), count(/*/*), count(/*/myunits/units), //event[1]/@dim, //event[2]/@dim)"),
              "myunits512500");
}

TEST_F(Documents, WhatASaveWritesTheNextStartReadsAsTheSameText)
{
    Service<Document> movies{LumivestaMoviesXML};
    Service<Document> alarm{AlarmXML};
    makePrivateFolder(prefs::prefsfolder());
    // Each document as a start reads it again, and the element that holds the text.
    const std::function<Element()> lights = [] {
        openLightsDocument();
        return unitRegistry().container("unit").container("ch1");
    };
    const std::function<Element()> movie = [] {
        openMoviesDocument();
        return movieLibrary().container("movie");
    };
    const std::function<Element()> camera = [] {
        openAlarmDocument();
        return AlarmXML->root().container("cams").container("cam");
    };
    Document prefsAtStart;
    const auto pref = [&] {
        return prefsAtStart.parse(fileBytes(prefsFile)) ? prefsAtStart.root().find("password") : Element();
    };
    const auto setText = [](Element element, const QString& text) { element.setText(text); };
    const auto setName = [](Element element, const QString& name) { element.set("name", name); };
    const auto getText = [](Element element) { return element.text(); };
    const auto getName = [](Element element) { return element.attribute("name"); };

    // what holds the text, and how it is written, saved and read
    const std::tuple<const char*, std::function<Element()>, std::function<void(Element, const QString&)>,
                     std::function<bool()>, std::function<QString(Element)>>
        documents[] = {
            {"a channel's name", lights, setText, SaveLumivestaLightXML, getText},
            {"a unit's name", [&] { return lights().parent(); }, setName, SaveLumivestaLightXML, getName},
            {"a movie's name", movie, setName, SaveLumivestaMoviesXML, getName},
            {"a camera's name", camera, setName, saveAlarmDocument, getName},
        };
    for (const QString text : {"A\rB", "A\r\nB", "\r", "A\nB\tC ", " \t"}) {
        SCOPED_TRACE(text.toUtf8().toPercentEncoding().toStdString());
        for (const auto& [document, element, write, save, read] : documents) {
            SCOPED_TRACE(document);
            write(element(), text);
            save();
            EXPECT_EQ(read(element()), text);
        }
        prefs::setprefsvalue("password", text);
        EXPECT_EQ(getText(pref()), text) << "a preference";
    }
    EXPECT_THAT(messages.take(), ElementsAre());
}

TEST_F(Documents, BrokenOrForeignFilesAreRefused)
{
    for (const QByteArray bytes : {"", "<LumivestaLight>", "<Other/>", "<LumivestaLight a='1' a='2'/>",
                                   "<LumivestaLight>&#1;</LumivestaLight>", "<LumivestaLight/><LumivestaLight/>"}) {
        putFile(lightsFile, bytes);
        EXPECT_THROW(openLightsDocument(), UnreadableDocument) << bytes.toStdString();
    }
}

TEST_F(Documents, ReIndexCountsPositionsBeforeTheMove)
{
    for (const auto& [index, order] : {std::pair{0, "BACD"}, {1, "ABCD"}, {3, "ACBD"}, {4, "ACDB"}}) {
        putFile(lightsFile, "<LumivestaLight><myzones><A/><B/><C/><D/></myzones></LumivestaLight>");
        openLightsDocument();
        ReIndexNode(myzones().child(1), index);
        EXPECT_EQ(
            stored("concat(name(//myzones/*[1]), name(//myzones/*[2]), name(//myzones/*[3]), name(//myzones/*[4]))"),
            order);
    }
}

TEST_F(Documents, AFullDiskKeepsTheOldFileAndIsReportedOnceForEachReason)
{
    const QByteArray folder = prefs::prefsfolder().toUtf8();
    makePrivateFolder(folder);
    ASSERT_EQ(mount("tmpfs", folder, "tmpfs", 0, "size=16k"), 0);
    openLightsDocument();
    ASSERT_TRUE(SaveLumivestaLightXML());
    putFile(folder + "/filler", QByteArray(12'288, 'x'));

    const QString full = "Could not save " + lightsFile +
                         ".\nYour changes are kept until Lumivesta quits, and are saved with the next change once the "
                         "file can be written.";
    const Element zone = myzones().append("zone");
    EXPECT_FALSE(SaveLumivestaLightXML());
    EXPECT_FALSE(SaveLumivestaLightXML());
    EXPECT_EQ(stored("count(//zone)"), "0");
    EXPECT_THAT(messages.take(), ElementsAre(full));

    // Each new reason is told, once: the user must not keep the last one when it no longer holds.
    const Element unreadable = zone.append("no name");
    EXPECT_FALSE(SaveLumivestaLightXML());
    EXPECT_FALSE(SaveLumivestaLightXML());
    EXPECT_THAT(messages.take(), ElementsAre("Could not save " + lightsFile +
                                             ", as Lumivesta could not read it again.\nThe file has been left as it "
                                             "was, and your changes are kept until Lumivesta quits."));
    unreadable.remove();
    EXPECT_FALSE(SaveLumivestaLightXML());
    EXPECT_THAT(messages.take(), ElementsAre(full));

    QFile::remove(folder + "/filler");
    EXPECT_TRUE(SaveLumivestaLightXML());
    EXPECT_EQ(stored("count(//zone)"), "1");
    umount(folder);
}

TEST_F(Documents, ASaveThatAStartWouldRefuseKeepsTheOldFileAndIsReportedOnce)
{
    makePrivateFolder(prefs::prefsfolder());
    openLightsDocument();
    ASSERT_TRUE(SaveLumivestaLightXML());
    const QByteArray saved = fileBytes(lightsFile);

    // pugixml writes any name, and a start would refuse the file from then on: in a part of the frame that holds no
    // records, in one that does, and in a record.
    const QString refused = "Could not save " + lightsFile +
                            ", as Lumivesta could not read it again.\nThe file has been left as it was, and your "
                            "changes are kept until Lumivesta quits.";
    for (const bool holdsRecords : {false, true}) {
        const Element part = LumivestaLightXML->root().append("no name");
        if (holdsRecords)
            part.append("record");
        EXPECT_FALSE(SaveLumivestaLightXML());
        EXPECT_EQ(fileBytes(lightsFile), saved);
        EXPECT_THAT(messages.take(), ElementsAre(refused));
        part.remove();
        ASSERT_TRUE(SaveLumivestaLightXML());
    }
    const Element zone = myzones().append("zone");
    const Element unreadable = zone.append("no name");
    EXPECT_FALSE(SaveLumivestaLightXML());
    EXPECT_FALSE(SaveLumivestaLightXML());
    EXPECT_EQ(fileBytes(lightsFile), saved);
    EXPECT_THAT(messages.take(), ElementsAre(refused));

    unreadable.remove();
    zone.set("name", "<&\"");
    zone.setText(" ");
    EXPECT_TRUE(SaveLumivestaLightXML());
    EXPECT_EQ(fileBytes(lightsFile), LumivestaLightXML->serialised());
    EXPECT_EQ(stored("concat(count(//zone), //zone/@name)"), "1<&\"");
    EXPECT_THAT(messages.take(), ElementsAre());

    // Nor one larger than a start reads, which a far smaller import can grow into: a quotation mark takes six bytes.
    zone.set("name", QString(LargestReadFile / 6 + 1, '"'));
    EXPECT_FALSE(SaveLumivestaLightXML());
    EXPECT_EQ(stored("concat(count(//zone), //zone/@name)"), "1<&\"");
    EXPECT_THAT(messages.take(), ElementsAre("Could not save " + lightsFile +
                                             ", as it would be larger than the 256 MiB that Lumivesta reads.\nThe "
                                             "file has been left as it was, and your changes are kept until "
                                             "Lumivesta quits."));
    zone.set("name", "<&\"");
    EXPECT_TRUE(SaveLumivestaLightXML());

    // The records that were read back at the last save are not read again, but a change to one is.
    zone.append("no name");
    EXPECT_FALSE(SaveLumivestaLightXML());
}

TEST(WebImages, MissingOnesAreWrittenAndTheUsersOwnStay)
{
    const QDir www(QDir::home().filePath("www"));
    putFile(www.filePath("logo.png"), "mine");
    pictures::writeWebImages(www.path());

    EXPECT_EQ(www.entryList(QDir::Files).size(), 40);
    EXPECT_EQ(fileBytes(www.filePath("logo.png")), "mine");
    EXPECT_EQ(fileBytes(www.filePath("a0a.png")), fileBytes(www.filePath("a0.png")));
    EXPECT_EQ(QImage(www.filePath("fw.png")).size(), QSize(24, 24));
}

TEST(CriticalActivity, TheFirstReasonStandsAndTheAlarmMailKeepsIt)
{
    StartCriticalActivity("first");
    StartCriticalActivity("second");
    AlarmEmailRunning = true;
    EndCriticalActivity();
    ASSERT_TRUE(CriticalActivity);
    EXPECT_EQ(CriticalActivity->reason(), "first");
    EndCriticalActivityNow();
    EXPECT_FALSE(CriticalActivity);
}

}  // namespace lumivesta
