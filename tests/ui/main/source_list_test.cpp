#include "support/ui/app_fixture.h"
#include "ui/main/source_list.h"

#include <QSignalSpy>

namespace lumivesta {

/// The categories A (A1, A2) and B (B1), both expanded.
class SourceList : public ::testing::Test {
protected:
    SourceList()
    {
        for (const QString name : {"A", "B", "A1", "A2", "B1"}) {
            const auto made = std::make_shared<AppleListboxRow>(name, false, name.size() == 1, QImage());
            list.AppendRowToChild(made, name.size() == 1 ? list.Root : row(name.left(1)));
        }
        list.Expand(1);
        list.Expand(0);
        list.resize(239, 200);
        list.show();
    }

    RowPointer row(const QString& name) const { return list.Root->GetChildWithName(name); }
    QPoint at(const QString& name, int x) const
    {
        return {x, list.rowRect(list.GetChildRowNumber(row(name))).top() + 9};
    }

    QString shown() const
    {
        QStringList texts;
        for (int number = 0; number < list.ListCount(); ++number)
            texts << list.GetChildAtRowNumber(number)->Text;
        return texts.join(' ');
    }

    AppleListbox list{nullptr};
    QSignalSpy changes{&list, &AppleListbox::Change};
};

TEST_F(SourceList, TheSelectionChangesOnlyWhenItsRowGoes)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at("B1", 120));
    list.AppendRowToChild(std::make_shared<AppleListboxRow>("A3", false, false, QImage()), row("a"));
    EXPECT_EQ(list.ListIndex(), 5);
    EXPECT_EQ(changes.size(), 1);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at("B", 22));
    EXPECT_EQ(shown(), "A A1 A2 A3 B");
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(SourceList, ADraggedRowKeepsItsTagAndIsNeverLost)
{
    list.EnableDragReorder = true;
    row("A1")->Tag = "7";
    const auto drag = [this](const QString& name, QPoint to) {
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, at(name, 120));
        QTest::mouseMove(list.viewport(), to);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, to);
    };
    drag("A1", at("B1", 120));
    EXPECT_EQ(shown(), "A A2 B B1 A1");
    EXPECT_EQ(row("A1")->Tag, "7");
    drag("A", at("B1", 120));
    EXPECT_EQ(shown(), "B B1 A1 A A2");

    drag("A2", {120, 190});
    EXPECT_FALSE(list.moveRow(row("A"), 1, 0));
    row("B1")->setIsFolder(true);
    EXPECT_FALSE(list.moveRow(row("B1"), 2, 1));
    EXPECT_EQ(shown(), "B B1 A1 A A2");
}

TEST_F(SourceList, AButtonIsHitWhereItIsDrawnBesideTheBadge)
{
    QSignalSpy links(&list, &AppleListbox::ClickedLinkButton);
    list.ShowNewItems = true;
    row("A1")->NumberOfNewItems = 12;
    row("A1")->setHasLinkButton(true);
    list.grab();
    const int right = 239 - row("A1")->NewItemsBubbleWidth - 8;

    // The first click only selects: the button of a row that is not selected is not there.
    for (const int x : {right - 5, right, right - 5})
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at("A1", x));
    EXPECT_EQ(links.size(), 1);
    EXPECT_GT(row("A1")->NewItemsBubbleWidth, 9);
}

}  // namespace lumivesta
