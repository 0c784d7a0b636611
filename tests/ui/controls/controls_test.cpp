#include "support/ui/app_fixture.h"
#include "ui/controls/channel_controls.h"
#include "ui/controls/gradients.h"
#include "ui/controls/panel.h"
#include "ui/controls/striped_list.h"
#include "ui/controls/tab_panel.h"
#include "ui/controls/user_action.h"

#include <QMimeData>
#include <QPainter>

namespace lumivesta {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(Controls, AnchorsHoldFromTheMomentAPanelIsEmbedded)
{
    QWidget host;
    auto* panel = new Panel({620, 200});
    auto* tabs = new TabPanel(panel);
    place(tabs, {10, 20, 600, 170}, Anchor::All);
    QWidget* page = tabs->addPage("One");
    auto* stretching = new QWidget(page);
    auto* following = new QWidget(page);
    place(stretching, {100, 60, 400, 20}, Anchor::Left | Anchor::Top | Anchor::Right);
    place(following, {520, 60, 50, 20}, Anchor::Right | Anchor::Bottom);

    panel->embed(&host, {0, 0, 594, 300});
    EXPECT_EQ(QRect(stretching->mapTo(panel, QPoint()), stretching->size()), QRect(100, 60, 374, 20));
    EXPECT_EQ(QRect(following->mapTo(panel, QPoint()), following->size()), QRect(494, 160, 50, 20));
}

TEST(Controls, OnlyTheUsersChangesAreHandled)
{
    QWidget window;
    auto* slider = new MyChannelSlider(&window);
    auto* popup = new MyColorPopupMenu(&window);
    auto* box = new MixedCheckBox(&window);
    std::vector<std::pair<int, int>> changes;
    const auto note = [&](int value) { changes.emplace_back(mouseisdown, value); };
    onUserChange(slider, 1, note);
    onUserChange(popup, 9, note);
    onUserChange(box, 6, note);
    window.show();

    QTest::keyClick(slider, Qt::Key_End);
    QTest::keyClick(slider, Qt::Key_Right);
    slider->setValue(3);
    popup->setCurrentIndex(1);
    choose(popup, 3);
    box->showCount(1, 2);
    click(box);
    click(box);
    for (QWidget* control : std::initializer_list<QWidget*>{slider, popup})
        turnWheel(control, 1);

    EXPECT_THAT(changes, ElementsAre(Pair(1, 250), Pair(9, 3), Pair(6, 1), Pair(6, 0)));
    EXPECT_EQ(slider->value(), 3);
}

TEST(Controls, AListReordersByDropAndARemovalLeavesNothingSelected)
{
    StripedList list(nullptr);
    list.setReorderable(true);
    for (const char* name : {"a", "b", "c"})
        list.addRow({name});
    list.show();
    std::vector<std::pair<int, int>> moves;
    QObject::connect(&list, &StripedList::rowMoved, [&](int from, int to) { moves.emplace_back(from, to); });

    clickCell(&list, 0, 0);
    drop(&list, list.cellRect(1, 0).bottomLeft(), *list.dragData(0));
    EXPECT_THAT(moves, ElementsAre(Pair(0, 1)));
    EXPECT_EQ(list.cell(list.selectedRow(), 0), "a");

    list.removeRow(1);
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_EQ(list.cell(0, 0) + list.cell(1, 0), "bc");
    QMimeData text;
    text.setText("x");
    EXPECT_FALSE(drop(&list, {5, 5}, text));
}

TEST(Gradients, BlendLineByLineAndDropFractions)
{
    const QImage band = CreateGradient(10, 3, {{0, {0, 0, 0}}, {0.5, {100, 0, 0}}, {1, {0, 0, 100}}}, false);
    EXPECT_EQ(band.pixel(5, 2), qRgb(100, 0, 0));
    EXPECT_EQ(band.pixel(9, 0), qRgb(19, 0, 80));

    QImage cell(2, 4, QImage::Format_RGB32);
    QPainter painter(&cell);
    HighlightRowWithGradient(painter, cell.rect());
    EXPECT_THAT((std::array{qRed(cell.pixel(0, 0)), qRed(cell.pixel(1, 1)), qRed(cell.pixel(1, 3))}),
                ElementsAre(210, 187, 162));
}

}  // namespace lumivesta
