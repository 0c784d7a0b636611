#include "support/ui/app_fixture.h"
#include "ui/controls/channel_rows.h"
#include "ui/controls/panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

namespace lumivesta {

using Edit = ChannelRows::Edit;
using ::testing::ElementsAre;

namespace {

/// Rows on a record whose channels are on at 100 with a fade of 8, but for the second: off, at 200 with a fade of 20.
class Rows : public ::testing::Test {
protected:
    void open(ChannelRowStyle (*styleOf)(Unit), const char* type, int channels)
    {
        unit = Unit(document.append_child("unit"));
        unit.set("type", type);
        unit.set("channels", channels);
        for (int n = 0; n < ChannelCount; ++n) {
            const Channel channel(unit.append("ch").node());
            channel.setOn(n != 1);
            channel.setValue(n != 1 ? 100 : 200);
            channel.setDimspeed(n != 1 ? 8 : 20);
        }
        style = styleOf(unit);
        panel = std::make_unique<Panel>(QSize(620, 554));
        rows = new ChannelRows(panel.get(), style, [this] { return unit; });
        QObject::connect(rows, &ChannelRows::edited, [this](Edit edit) { edits.push_back(edit); });
        panel->show();
    }

    QString all(const char* attribute) const
    {
        QStringList values;
        for (const Element channel : unit.children())
            values << channel.attribute(attribute);
        return values.join(' ');
    }

    static QString text(const ChannelRowStyle::Spot& spot, int row = 0)
    {
        return control<QLabel>(spot.name, row)->text();
    }

    pugi::xml_document document;
    Unit unit;
    ChannelRowStyle style;
    std::unique_ptr<Panel> panel;
    ChannelRows* rows = nullptr;
    std::vector<Edit> edits;
};

}  // namespace

TEST_F(Rows, TheHeadRowSumsUpAndGovernsWhatItsEditorAsks)
{
    const struct {
        ChannelRowStyle (*style)(Unit);
        const char* type;
        int channels;
        int shown;
        const char* filled;
        const char* afterFirstRowIsFull;
        const char* afterHeadIsZero;
    } cases[] = {
        {defaultRowStyle, "CCD2.1", 6, 6, "Default unit intensity 33.2%", "Default unit intensity 43.2%",
         "0 200 0 0 0 0 0 0 0 0 0 0"},
        {presetRowStyle, "CCD2.1", 6, 6, "Intensity 33.2%", "Intensity 43.2%", "0 0 0 0 0 0 0 0 0 0 0 0"},
        {presetRowStyle, "dim1.0", 0, 4, "Intensity 30.0%", "Intensity 44.8%",
         "0 0 0 0 100 100 100 100 100 100 100 100"},
        {settingRowStyle, "PoE1.0", 0, 4, "Intensity 36.4%", "Intensity 44.8%", "0 200 0 0 0 0 0 0 0 0 0 0"},
        {settingRowStyle, "LSD1.0", 0, 12, "Intensity 36.4%", "Intensity 41.6%", "0 200 0 0 0 0 0 0 0 0 0 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        open(c.style, c.type, c.channels);
        EXPECT_EQ(controlsNamed(style.level.name).size(), c.shown);
        EXPECT_EQ(text(style.levelHeading), c.filled);
        QTest::keyClick(control(style.level.name), Qt::Key_End);
        EXPECT_EQ(text(style.levelHeading), c.afterFirstRowIsFull);
        QTest::keyClick(control(style.allLevels.name), Qt::Key_Home);
        EXPECT_EQ(all("value"), c.afterHeadIsZero);
        EXPECT_THAT(std::exchange(edits, {}), ElementsAre(Edit::Level, Edit::AllLevels));
    }
}

TEST_F(Rows, AChannelThatIsSwitchedOnShowsWhatIsStored)
{
    open(presetRowStyle, "DIM2.1", 4);
    EXPECT_EQ(text(style.levelLabel, 1), ".0%");
    EXPECT_EQ(text(style.fadeLabel, 1), ".0 sec");
    EXPECT_FALSE(control(style.fade.name, 1)->isEnabled());
    EXPECT_EQ(control<QCheckBox>(style.allBoxes.name)->checkState(), Qt::PartiallyChecked);

    click(control(style.box.name, 1));
    EXPECT_EQ(text(style.levelLabel, 1), "80.0%");
    EXPECT_EQ(text(style.fadeLabel, 1), "4.0 sec");
    EXPECT_EQ(text(style.levelHeading), "Intensity 50.0%");
    EXPECT_EQ(text(style.fadeHeading), "Dimmer 2.2 sec.");
    EXPECT_EQ(control<QCheckBox>(style.allBoxes.name)->checkState(), Qt::Checked);

    click(control(style.allBoxes.name));
    EXPECT_EQ(all("state"), "0 0 0 0 1 1 1 1 1 1 1 1");
    EXPECT_EQ(all("value"), "100 200 100 100 100 100 100 100 100 100 100 100");
    EXPECT_FALSE(control(style.allLevels.name)->isEnabled());
    EXPECT_THAT(edits, ElementsAre(Edit::Switch, Edit::AllSwitches));
}

TEST_F(Rows, ASettingCountsItsHiddenRowsAndTakesNewLevelsQuietly)
{
    open(settingRowStyle, "SLD2.1", 4);
    EXPECT_EQ(text(style.fadeLabel, 1), "2.5 sec");
    for (const int row : {0, 2, 3})
        click(control(style.box.name, row));
    EXPECT_EQ(control<QCheckBox>(style.allBoxes.name)->checkState(), Qt::PartiallyChecked);
    QTest::keyClick(control(style.allFades.name), Qt::Key_End);
    EXPECT_EQ(text(style.fadeHeading), "Transition 10.0 sec.");
    EXPECT_EQ(all("dimspeed"), "80 80 80 80 80 80 80 80 80 80 80 80");

    edits.clear();
    rows->setLevels([](Channel channel, int shown) { return channel.index() < 2 ? 255 : shown; });
    EXPECT_EQ(all("value"), "250 250 100 100 100 100 100 100 100 100 100 100");
    EXPECT_EQ(text(style.levelHeading), "Intensity 70%");

    unit = Unit();
    click(control(style.box.name));
    EXPECT_THAT(edits, ElementsAre());
}

}  // namespace lumivesta
