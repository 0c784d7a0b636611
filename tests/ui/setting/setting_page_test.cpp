#include "setting_fixture.h"
#include "units/unit_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QScrollBar>
#include <QSlider>

namespace lumivesta {

using ::testing::ElementsAre;

using SettingPage = SettingTest;

TEST_F(SettingPage, WhatWasEditedLiveIsAppliedAfterARestart)
{
    SimulatedUnit second{1, "DIM2.1"};
    registerUnit(second);
    clickFooter(FooterButton::Add1);
    EXPECT_EQ(controlsNamed("MyChannelSlider1").size(), 12 + 4);

    click(control("MyChannelCheckBox1", 13));
    QTest::keyClick(control("MyChannelSlider1", 13), Qt::Key_End);
    QTest::keyClick(control("MyDimmerSlider1", 13), Qt::Key_PageUp);
    const Bytes edited = frame(0x00, {251, 250, 251}, {7, 27, 7});
    EXPECT_EQ(nextFrame(second), frame(0x00, {251, 0, 251}, {7}));
    EXPECT_EQ(nextFrame(second), frame(0x00, {251, 250, 251}, {7}));
    EXPECT_EQ(nextFrame(second), edited);

    start();
    clickCell(showList(), 0, 0);
    EXPECT_EQ(nextFrame(second), edited);

    // The page of the active setting opens without a frame.
    clickCell(showList(), 0, SettingCards::EditColumn);
    click(control("AllChannelCheckBoxes", 1));
    EXPECT_EQ(nextFrame(second), frame(0x00, {0, 250, 0}, {7, 27, 7}));
    EXPECT_EQ(stored("count(//setting//*[@state=1])"), "12");
    EXPECT_TRUE(lamp.frames.isEmpty());
}

TEST_F(SettingPage, APickedColourGoesOutAsOneFrame)
{
    const Unit copy = add("a").units().front();
    for (int n = 0; n < 4; ++n)
        copy.channel(n).set("color", QString("Rgbx"[n]));
    copy.channel(0).setText("Bar & grill");
    clickCell(showList(), 0, SettingCards::EditColumn);
    EXPECT_EQ(nextFrame(lamp), levels(40));
    EXPECT_EQ(control<QCheckBox>("MyChannelCheckBox1")->text(), "Bar && grill (R)");

    for (const auto& [colour, key] : {std::pair{Qt::blue, Qt::Key_Escape}, {Qt::white, Qt::Key_Return}}) {
        click(control("Canvas1"));
        control<QColorDialog>("ColorDialog")->setCurrentColor(colour);
        QTest::keyClick(control("ColorDialog"), key);
    }
    EXPECT_EQ(nextFrame(lamp), frame(0x00, {160, 250, 73, 40, 250}, {7}));
    EXPECT_EQ(control<QSlider>("AllChannelSlider")->value(), 210);
    runFor();
    EXPECT_THAT(lamp.frames, ElementsAre());
}

TEST_F(SettingPage, TheLastEditorOfALongPageIsThereOnceItComesIntoView)
{
    for (int n = 0; n < 18; ++n)
        AddLumivestaLightUnit(QString::number(n), "10.99.0.200", "1001", "LED5.1");
    SimulatedUnit last{1, "DIM2.1"};
    registerUnit(last).set("name", "Last");
    chooseMenuItem("file_newlightsetting");
    QScrollBar* bar = mainWindow()->ScrollBar1;
    EXPECT_EQ(bar->maximum(), 30 + 19 * 510 + 254 + 510 - bar->height());

    bar->setValue(bar->maximum());
    const QList<QWidget*> groups = controlsNamed("GroupBox1");
    const auto* group = static_cast<QGroupBox*>(groups[groups.size() - 2]);
    EXPECT_EQ(group->title(), "Last");
    EXPECT_EQ(group->size(), QSize(groups.last()->width(), 238));

    QWidget* lastBox = controlsNamed("MyChannelCheckBox1").last();
    click(lastBox);
    EXPECT_EQ(nextFrame(last), frame(0x00, {251, 251, 251, 0, 251}, {7}));
    control("MusicListBox")->setFocus();
    QTest::keyClick(control("MusicListBox"), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), controlsNamed("MyDimmerSlider1").last());
}

}  // namespace lumivesta
