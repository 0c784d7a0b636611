#include "support/ui/app_fixture.h"

#include "app/app.h"
#include "ui/controls/striped_list.h"
#include "ui/main/menu_bar.h"
#include "ui/main/source_list.h"
#include "ui/main/source_list_contents.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace lumivesta {

AppTest::AppTest() = default;
AppTest::~AppTest() = default;

void AppTest::start()
{
    quit();
    m_app = std::make_unique<App>();
    mainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
}

void AppTest::quit()
{
    m_app.reset();
}

QList<QWidget*> controlsNamed(const char* name)
{
    QList<QWidget*> controls;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->parentWidget())
            controls += window->findChildren<QWidget*>(name);
    }
    controls.removeIf([](const QWidget* widget) { return !widget->isVisible(); });
    return controls;
}

void click(QWidget* widget)
{
    // A check box answers only over its box and caption, which lie at its left.
    QTest::mouseClick(widget, Qt::LeftButton, {}, {std::min(8, widget->width() / 2), widget->height() / 2});
}

void clickCell(StripedList* list, int row, int column)
{
    list->scrollTo(list->model()->index(row, column));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cellRect(row, column).center());
}

void clickRow(int tag)
{
    AppleListbox* list = mainWindow()->AppleListbox1;
    const auto clickAt = [list](const RowPointer& row, int x) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          {x, list->rowRect(list->GetChildRowNumber(row)).top() + 5});
    };
    const int section = tags::Unit.indexOf(tag)       ? tags::Units
                        : tags::Zone.indexOf(tag)     ? tags::Settings
                        : tags::Playlist.indexOf(tag) ? tags::Music
                                                      : tags::Nothing;
    if (const RowPointer folder = sectionRow(section); folder && !folder->Expanded())
        clickAt(folder, 22);
    for (int number = 0; number < list->ListCount(); ++number) {
        if (const RowPointer row = list->GetChildAtRowNumber(number); tagOf(row) == tag)
            return clickAt(row, 150);
    }
    FAIL() << "No row has the tag " << tag;
}

void clickFooter(FooterButton button)
{
    using enum FooterButton;
    const int middle = mainWindow()->BotCC0->width() / 2;
    const QMap<FooterButton, QPoint> positions = {
        {Add, {24, 10}},
        {Remove, {56, 10}},
        {Add1, {264, 10}},
        {Remove1, {296, 10}},
        {PlayStop, {middle, 40}},
        {PreviousSong, {middle - 44, 40}},
        {NextSong, {middle + 44, 40}},
    };
    QTest::mouseClick(mainWindow()->BotCC0, Qt::LeftButton, {}, positions[button]);
}

void chooseMenuItem(const char* name)
{
    auto* item = mainWindow()->menus->findChild<QAction*>(name);
    ASSERT_TRUE(item) << name;
    ASSERT_TRUE(item->isEnabled()) << name;
    item->trigger();
}

QStringList readMenu(const char* name)
{
    QStringList items;
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(mainWindow()->menus->findChild<QMenu*>(name));
    for (int number = 0; number < menu->childCount(); ++number) {
        const QAccessibleInterface* item = menu->child(number);
        const QString text = item->text(QAccessible::Name);
        items << (item->role() == QAccessible::Separator ? '|' + text
                  : item->state().disabled               ? '(' + text + ')'
                                                         : text);
    }
    return items;
}

void turnPreferencesTo(const char* name)
{
    chooseMenuItem("Preferences");
    QTabBar* tabs = control<QTabWidget>("TabPanel1")->tabBar();
    for (int tab = 0; tab < tabs->count() && controlsNamed(name).isEmpty(); ++tab)
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
}

void choose(QComboBox* popup, int row)
{
    popup->showPopup();
    popup->view()->setCurrentIndex(popup->model()->index(row, 0));
    QTest::keyClick(popup->view(), Qt::Key_Return);
    runFor(10ms);
}

void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void turnWheel(QWidget* widget, int notches)
{
    const QPointF position = widget->rect().center();
    QWheelEvent wheel(position, widget->mapToGlobal(position), {}, {0, 120 * notches}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(widget, &wheel);
}

bool drop(QWidget* target, QPoint position, const QMimeData& data)
{
    if (const auto* area = qobject_cast<QAbstractScrollArea*>(target))
        target = area->viewport();
    QDragEnterEvent enter(position, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent release(position, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &release);
    return true;
}

QList<QMessageBox*> messageBoxes()
{
    runFor(20ms);
    QList<QMessageBox*> boxes;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            boxes << box;
    }
    return boxes;
}

QStringList messageBoxOwners()
{
    QStringList owners;
    for (const QMessageBox* box : messageBoxes()) {
        const QWidget* owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        owners << (!owner                          ? QString()
                   : owner->objectName().isEmpty() ? QString(owner->metaObject()->className())
                                                   : owner->objectName());
    }
    return owners;
}

QStringList messageBoxTexts()
{
    QStringList texts;
    for (const QMessageBox* box : messageBoxes())
        texts << box->text();
    return texts;
}

QStringList dismissMessageBoxes()
{
    QStringList texts;
    // Bounded, should closing a box bring up another for ever.
    for (int round = 0; round < 100; ++round) {
        const QList<QMessageBox*> boxes = messageBoxes();
        if (boxes.isEmpty())
            break;
        for (QMessageBox* box : boxes) {
            texts << box->text();
            box->close();
        }
    }
    return texts;
}

}  // namespace lumivesta
