#include "hue/bridge_records.h"
#include "settings/setting_records.h"
#include "settings/zones.h"
#include "support/ui/app_fixture.h"
#include "ui/controls/tab_panel.h"
#include "ui/main/editor_host.h"
#include "ui/setting/setting_cards.h"
#include "units/unit_edits.h"
#include "units/unit_registry.h"

#include <QTabBar>

namespace lumivesta {

namespace {

/// Every kind of line break, and a tab: a label shows them otherwise than the document holds them.
const QString Breaks = "a\rb x\r\ny\tz\nend";
/// Longer than a line edit holds.
const QString Long(40'000, u'n');

struct NameField {
    const char* what;
    const char* label;
    const char* field;
    const char* stored;
    std::function<void(const QString&)> rename;
    std::function<void()> show;
    /// A click there ends the edit: beside the field, or for a channel its pencil again.
    std::function<QWidget*()> elsewhere;
};

QWidget* editorHost()
{
    return mainWindow()->MainContainerControl1;
}

void renameFirstChannel(const QString& name)
{
    for (const Unit unit : entryAndCopies(unitRegistry().child<Unit>(0)))
        unit.channel(0).setText(name);
    SaveLumivestaLightXML();
}

void showDefaultSetting()
{
    clickRow(tags::Unit.tagOf(0));
    QTabBar* tabs = control<TabPanel>("TabPanel1")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
}

const NameField Fields[] = {
    {"setting", "SettingName", "SettingNameFld", "string(//setting/@name)",
     [](const QString& name) { renameLightSetting(mysettings().child<Setting>(0), name); },
     [] {
         clickRow(tags::Schedules);
         clickRow(tags::Settings);
         clickCell(control<SettingCards>("LumivestaLightSettingsListBox"), 0, SettingCards::EditColumn);
     },
     editorHost},
    {"zone", "ZoneNameTxt", "ZoneNameFld", "string(//myzones/zone/@name)",
     [](const QString& name) { renameZone(0, name); }, [] { clickRow(tags::Zone.tagOf(0)); },
     [] { return control("LumivestaLightZoneListBox"); }},
    {"unit", "LightUnitName", "UnitNameFld", "string(//myunits//unit[1]/@name)",
     [](const QString& name) { renameUnit(unitRegistry().child<Unit>(0), name); },
     [] { clickRow(tags::Unit.tagOf(0)); }, editorHost},
    {"bridge", "LightUnitName", "UnitNameFld", "string(//myunits//unit[2]/@name)",
     [](const QString& name) { renameUnit(unitRegistry().child<Unit>(1), name); },
     [] { clickRow(tags::Unit.tagOf(1)); }, editorHost},
    {"channel", "EditCanvas", "Ch_name_fld", "string(//myunits//unit[1]/ch1)", renameFirstChannel, showDefaultSetting,
     [] { return control("EditCanvas"); }},
};

}  // namespace

class RenameFields : public AppTest {
protected:
    void SetUp() override
    {
        start();
        registerUnit(unit);
        AddPhilipsHueBridge("10.99.0.3", "001788fffe4a2b3c");
        AddLumivestaLightSetting();
        AddLumivestaZONE();
    }

    SimulatedUnit unit{0, "LED5.1"};
};

TEST_F(RenameFields, AFieldLeftAsItIsKeepsTheStoredName)
{
    const struct {
        const char* how;
        std::function<void(const NameField&)> leave;
    } ways[] = {
        {"Return", [](const NameField& f) { QTest::keyClick(control(f.field), Qt::Key_Return); }},
        {"a click elsewhere", [](const NameField& f) { click(f.elsewhere()); }},
    };
    for (const NameField& f : Fields) {
        for (const QString& name : {Breaks, Long}) {
            for (const auto& [how, leave] : ways) {
                SCOPED_TRACE(std::string(f.what) + ", " + how + ", " + name.left(8).toStdString());
                f.rename(name);
                f.show();
                click(control(f.label));
                leave(f);
                EXPECT_TRUE(controlsNamed(f.field).isEmpty());
                clickRow(tags::Schedules);
                const QString kept = stored(f.stored);
                EXPECT_TRUE(kept == name) << kept.size() << " characters: " << kept.left(24).toStdString();
            }
        }
    }
}

TEST_F(RenameFields, AnEditBeginsWithTheNameAsStored)
{
    for (const NameField& f : Fields) {
        SCOPED_TRACE(f.what);
        f.rename(Breaks);
        f.show();
        click(control(f.label));
        QTest::keyClick(control(f.field), Qt::Key_End);
        QTest::keyClicks(control(f.field), "!");
        QTest::keyClick(control(f.field), Qt::Key_Return);
        clickRow(tags::Schedules);
        EXPECT_EQ(stored(f.stored), Breaks + "!");
    }
}

}  // namespace lumivesta
