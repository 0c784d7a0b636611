#include "media/player.h"
#include "media/playlist.h"
#include "platform/files.h"
#include "setting_fixture.h"
#include "settings/apply.h"
#include "settings/effect_timer.h"
#include "settings/transfer.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QStringEncoder>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivesta {

using ::testing::ElementsAre;

class Transfer : public SettingTest {
protected:
    void SetUp() override
    {
        SettingTest::SetUp();
        add("party").set("effect", 60000);
        settingAt(0).music().set("mode", 1);
        AddSongToLightSetting(makeTone("long.wav", 60s), 0);
        SetLumivestaLightSetting(0);
    }

    static void answerDialog(const char* name, const QString& typed = {})
    {
        auto* field = control(name)->findChild<QLineEdit*>("fileNameEdit");
        if (!typed.isEmpty())
            field->setText(typed);
        QTest::keyClick(field, Qt::Key_Return);
    }

    const QString file = QDir::home().filePath("Lumivesta_lights.xml");
};

TEST_F(Transfer, AnExportImportedAgainRestoresTheDocumentAndStopsWhatRan)
{
    chooseMenuItem("file_xportlightsettings");
    answerDialog("ExportDialog");
    const QByteArray exported = fileBytes(file);
    EXPECT_EQ(exported, fileBytes(LumivestaLightXMLFile));

    add("later");
    clickCell(showList(), 0, SettingCards::EditColumn);
    chooseMenuItem("file_importlightsettings");
    EXPECT_TRUE(control<QLabel>("ImportWarning")->text().contains("permanently replace"));
    answerDialog("ImportDialog", file);

    EXPECT_EQ(fileBytes(LumivestaLightXMLFile), exported);
    EXPECT_TRUE(controlsNamed("SettingName").isEmpty());
    EXPECT_FALSE(MyEffectTimer->isActive() || MoviePlayer1->hasMovie());
    EXPECT_EQ(LastLumivestaLightSettingIndex, -1);
    EXPECT_EQ(showList()->rowCount(), 1);
    EXPECT_THAT(messages.take(), ElementsAre());
}

TEST_F(Transfer, AFileReachedThroughAnotherAccountsLinkImportsAsByItsOwnName)
{
    chooseMenuItem("file_xportlightsettings");
    answerDialog("ExportDialog");
    const QByteArray exported = fileBytes(file);
    // An administrator's link to the owner's folder, which the administrator may not read ("nobody" stands for him).
    const QString linked = QDir::home().filePath("linked");
    ASSERT_TRUE(QFile::link(QDir::homePath(), linked));
    ASSERT_EQ(lchown(QFile::encodeName(linked), 65534, 65534), 0);
    ASSERT_EQ(chmod(QFile::encodeName(QDir::homePath()), 0700), 0);

    add("later");
    importLightsDocument(linked + "/Lumivesta_lights.xml");
    EXPECT_EQ(fileBytes(LumivestaLightXMLFile), exported);
    EXPECT_THAT(messages.take(), ElementsAre());
}

TEST_F(Transfer, TheDialogTypesAFileByItsNameAloneAndNeverOpensIt)
{
    // A picture's bytes under a name that says nothing of a type, as /proc/kmsg has, which blocks whoever reads it.
    ASSERT_TRUE(QDir::home().mkdir("odd"));
    const QString folder = QDir::home().filePath("odd");
    const QString odd = folder + "/kmsg";
    putFile(odd, QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
    const int opens = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const auto closeOpens = qScopeGuard([opens] { close(opens); });
    ASSERT_GE(inotify_add_watch(opens, QFile::encodeName(odd).constData(), IN_OPEN), 0);

    chooseMenuItem("file_importlightsettings");
    auto* dialog = control<QFileDialog>("ImportDialog");
    dialog->setNameFilter("*");
    dialog->setDirectory(folder);
    QTest::keyClicks(dialog->findChild<QLineEdit*>("fileNameEdit"), odd);
    const auto* model = dialog->findChild<QFileSystemModel*>();
    const auto shownType = [&] { return model->index(odd, 2).data().toString(); };
    ASSERT_TRUE(eventually([&] { return !shownType().isEmpty(); }));
    EXPECT_EQ(shownType(), QMimeDatabase().mimeTypeForName("application/octet-stream").comment());
    EXPECT_NE(shownType(), QMimeDatabase().mimeTypeForName("image/png").comment());
    inotify_event event{};
    EXPECT_EQ(read(opens, &event, sizeof event), -1) << "opened";
}

TEST_F(Transfer, ARefusedFileChangesNothing)
{
    const QByteArray before = fileBytes(LumivestaLightXMLFile);
    for (const char* text : {
             "",
             "<LumivestaLight><myunits><units/></myunits><mysettings/><myschedules/>",
             "<Other><myunits><units/></myunits><mysettings/><myschedules/></Other>",
             "<LumivestaLight><myunits/><mysettings/><myschedules/></LumivestaLight>",
             "<LumivestaLight><myunits><units/></myunits><myschedules/></LumivestaLight>",
             "<LumivestaLight><myunits><units/></myunits><mysettings/></LumivestaLight>",
         }) {
        SCOPED_TRACE(text);
        putFile(file, text);
        importLightsDocument(file);
        EXPECT_THAT(messages.take(), ElementsAre("Sorry, the file you selected is not compatible."));
        EXPECT_EQ(LumivestaLightXML->serialised(), before);
        EXPECT_EQ(fileBytes(LumivestaLightXMLFile), before);
        EXPECT_TRUE(MyEffectTimer->isActive() && MoviePlayer1->hasMovie());
    }
}

TEST_F(Transfer, AnImportKeepsTheTextThatItDeclaresOrIsRefused)
{
    // encoding declared, how the file writes the setting's name, the name that a start then reads ("" for refused)
    const std::tuple<const char*, QByteArray, QString> imports[] = {
        {"windows-1252", "Caf\xE9", "Café"},
        {"ISO-8859.1", "Caf\xE9", "Café"},
        {"ISO-2022-JP", "\x1B$B$3$s\x1B(B Caf&#233;", "こん Café"},
        {"UTF-7", "Caf+AOk-", "Café"},
        {"US-ASCII", "Caf\xE9", ""},
        {"no-such-encoding", "Caf\xE9", ""},
        {"UTF-8", "Caf\xE9", ""},
    };
    const auto lights = [](const QByteArray& declaration, const QByteArray& type, const QByteArray& name) {
        return declaration + type + "<LumivestaLight><myunits><units/></myunits><mysettings><setting name=\"" + name +
               "\"/></mysettings><myschedules/></LumivestaLight>";
    };
    const auto refusal = ElementsAre("Sorry, the file you selected is not compatible.");
    for (const auto& [encoding, name, read] : imports) {
        SCOPED_TRACE(encoding);
        const QByteArray before = fileBytes(LumivestaLightXMLFile);
        putFile(file, lights(QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>", "", name));
        importLightsDocument(file);
        if (read.isEmpty()) {
            EXPECT_THAT(messages.take(), refusal);
            EXPECT_EQ(fileBytes(LumivestaLightXMLFile), before);
            continue;
        }
        EXPECT_THAT(messages.take(), ElementsAre());
        ASSERT_TRUE(openLightsDocument());
        EXPECT_EQ(settingAt(0).name(), read);
    }

    // pugixml reads no document type, and would keep the name "&e;" for an entity that it declares, "x&e;y" for one
    // that a file which it names may declare, no id for an attribute's default, and the spaces in a list of names; a
    // UTF-16 name with a lone surrogate would be empty.
    const QByteArray before = fileBytes(LumivestaLightXMLFile);
    QByteArray lone = QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(
        QString::fromUtf8(lights("", "", "Caf\xC3\xA9")));
    lone.insert(lone.indexOf(QByteArray("C\0a\0f\0", 6)), QByteArray("\0\xD8", 2));
    for (const QByteArray& refused :
         {lights("", "<!DOCTYPE LumivestaLight [<!ENTITY e \"Caf&#233;\">]>", "&e;"),
          lights("", "<!DOCTYPE LumivestaLight SYSTEM \"l.dtd\">", "x&e;y"),
          lights("", "<!DOCTYPE LumivestaLight PUBLIC \"-//l\" \"\">", "x&e;y"),
          lights("", "<!DOCTYPE LumivestaLight [<!ATTLIST setting id CDATA \"L-1\">]>", "Café"),
          lights("", "<!DOCTYPE LumivestaLight [<!ATTLIST setting name NMTOKENS #IMPLIED>]>", " a  b "), lone}) {
        SCOPED_TRACE(refused.left(100).toStdString());
        putFile(file, refused);
        importLightsDocument(file);
        EXPECT_THAT(messages.take(), refusal);
    }
    EXPECT_EQ(fileBytes(LumivestaLightXMLFile), before);
}

TEST_F(Transfer, WhatAnImportKeepsTheNextStartReadsAsTheSameText)
{
    // how the file begins a setting, how it writes a channel's name, and the setting's and the channel's names that
    // the program holds then and after the next start
    const std::tuple<QByteArray, QByteArray, QString, QString> imports[] = {
        {R"(<setting name="A&#13;&#10;B&#9;C">)", "A&#13;&#10;B&#9;C", "A\r\nB\tC", "A\r\nB\tC"},
        {"<setting name=\"A\r\nB\tC\">", "A\r\nB\rC", "A B C", "A\nB\nC"},
        {"<setting name=\"x\"><name>A&#13;B</name>", "A<!-- -->B<?p?>&#13;", "A\rB", "AB\r"},
        {"<setting name=\"x\"><name>A<![CDATA[&#13;]]>B</name>", "<![CDATA[<A\r\n]]>B", "A&#13;B", "<A\nB"},
        {"<setting name=\"&#32;\"><name><x/>&#32;</name>", "<x/>&#32;<![CDATA[\t]]><!-- -->\n", " ", ""},
    };
    for (const auto& [setting, channel, settingName, channelName] : imports) {
        SCOPED_TRACE(setting.toStdString());
        putFile(file, "<LumivestaLight><myunits><units/></myunits><mysettings>" + setting + "<units><unit><ch1>" +
                          channel + "</ch1></unit></units></setting></mysettings><myschedules/></LumivestaLight>");
        importLightsDocument(file);
        EXPECT_THAT(messages.take(), ElementsAre());
        for (const char* when : {"imported", "at the next start"}) {
            SCOPED_TRACE(when);
            EXPECT_EQ(settingAt(0).name(), settingName);
            EXPECT_EQ(settingAt(0).units().front().channel(0).name(), channelName);
            ASSERT_TRUE(openLightsDocument());
        }
    }
}

TEST_F(Transfer, AFileTooLargeToReadOrToKeepIsCalledThat)
{
    const QByteArray before = fileBytes(LumivestaLightXMLFile);
    putFile(file, {});
    ASSERT_TRUE(QFile::resize(file, LargestReadFile + 1));
    importLightsDocument(file);
    EXPECT_THAT(messages.take(), ElementsAre("Sorry, the file you selected is larger than the 256 MiB that "
                                             "Lumivesta reads."));

    // A quotation mark in a name is written as six bytes.
    const QByteArray quotes(LargestReadFile / 6 + 1, '"');
    putFile(file, "<LumivestaLight><myunits><units/></myunits><mysettings><setting name='" + quotes +
                      "'/></mysettings><myschedules/></LumivestaLight>");
    importLightsDocument(file);
    EXPECT_THAT(messages.take(), ElementsAre("Sorry, the file you selected would grow larger than the 256 MiB that "
                                             "Lumivesta reads once it is saved."));
    EXPECT_EQ(fileBytes(LumivestaLightXMLFile), before);

    settingAt(0).set("name", QString::fromLatin1(quotes));
    exportLightsDocument(file);
    EXPECT_THAT(messages.take(), ElementsAre("Could not save " + file +
                                             ", as it would be larger than the 256 MiB "
                                             "that Lumivesta reads."));
}

TEST_F(Transfer, AnOldExportIsRepairedAndAFailedWriteIsCalledThat)
{
    putFile(file, "<lumivestalight><myunits><units/></myunits><mysettings><setting><name>Old</name></setting>"
                  "</mysettings><myschedules/></lumivestalight>");
    importLightsDocument(file);
    EXPECT_EQ(stored("concat(/LumivestaLight//setting/@name, count(//myzones | //myscenarios))"), "Old2");

    LumivestaLightXMLFile = file + "/no folder";
    importLightsDocument(file);
    exportLightsDocument(LumivestaLightXMLFile);
    const auto couldNotSave = ::testing::ResultOf([](const QString& text) { return text.left(14); }, "Could not save");
    EXPECT_THAT(messages.take(), ElementsAre(couldNotSave, couldNotSave));
}

}  // namespace lumivesta
