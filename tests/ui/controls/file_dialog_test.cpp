#include "alarm/alarm_document.h"
#include "support/ui/app_fixture.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTreeView>
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/stat.h>

namespace lumivesta {

class FileDialogs : public AppTest {
protected:
    void SetUp() override { startIn(QDir::homePath()); }

    /// Starts the program with the test's files in the home folder.
    void startIn(const QString& home)
    {
        ASSERT_TRUE(QDir().mkpath(home));
        qputenv("HOME", QFile::encodeName(home));
        // Long texts in every column: a type in two words, a size in bytes, and a date with a two-digit day and hour.
        const QDateTime longest(QDate(2026, 12, 30), QTime(10, 47, 52));
        for (const auto& [name, size] : {std::pair{"Lumivesta_lights.xml", 276}, {"summer house.xml", 2'276'276}}) {
            putFile(QDir::home().filePath(name), QByteArray(size, ' '));
            const timespec times[] = {{longest.toSecsSinceEpoch(), 0}, {longest.toSecsSinceEpoch(), 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(QDir::home().filePath(name)), times, 0), 0);
        }
        ASSERT_TRUE(QDir::home().mkdir(Folder));
        // Every dialog opens on the home folder: the VLC's where Qt knows of no folder but the working one, the
        // recordings' where the alarm keeps them; and the alarm finds no VLC, so that it asks where it is.
        QDir::setCurrent(QDir::homePath());
        qputenv("PATH", QFile::encodeName(QDir::homePath()));
        start();
        setAlarmrecloc(QDir::homePath());
    }

    /// A folder's name of thirty-three characters, which every dialog lists.
    static constexpr const char* Folder = "Recordings of the front door 2026";

    static void clickPreference(const char* name)
    {
        turnPreferencesTo(name);
        click(control(name));
    }

    /// Each dialog, and how the user opens it.
    static constexpr std::pair<const char*, void (*)()> EveryDialog[] = {
        {"ImportDialog", [] { chooseMenuItem("file_importlightsettings"); }},
        {"ExportDialog", [] { chooseMenuItem("file_xportlightsettings"); }},
        {"VlcDialog", [] { clickPreference("UseAlarmCheckbox"); }},
        {"RecordingsDialog", [] { clickPreference("RecLocButton"); }},
    };

    /// Where the dialogs of every Qt program of the user's read and leave what they keep, from now on: a folder of the
    /// test's, holding what the last dialog left there, or nothing.
    static QString settingsIn(const QString& name, const QByteArray& left = {})
    {
        const QString folder = QDir::home().filePath("settings/" + name);
        EXPECT_TRUE(QDir().mkpath(folder));
        if (!left.isEmpty())
            putFile(folder + "/QtProject.conf", left);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        return folder + "/QtProject.conf";
    }

    /// Another Qt program's dialog, opened on the folder, used as its user likes, and closed.
    static void useAPlainDialog(const QString& folder, const std::function<void(QFileDialog&)>& use = {})
    {
        QFileDialog plain;
        plain.setOption(QFileDialog::DontUseNativeDialog);
        plain.setDirectory(folder);
        plain.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
        if (use)
            use(plain);
    }

    /// Shows the columns that are hidden, as the user does through the menu of the columns' header.
    static void showEveryColumn(const QTreeView* files)
    {
        for (QAction* column : files->header()->actions()) {
            if (!column->isChecked())
                column->trigger();
        }
    }

    /// Cancels the dialog, and what the program says of it.
    static void cancel(QTreeView* files)
    {
        const QPointer<QWidget> dialog = files->window();
        QTest::keyClick(dialog, Qt::Key_Escape);
        ASSERT_TRUE(eventually([&] { return dialog.isNull(); }));
        dismissMessageBoxes();
    }

    /// The dialog's list, once it shows the test's files with all of their texts.
    static QTreeView* filesOf(const char* dialogName)
    {
        auto* dialog = control<QFileDialog>(dialogName);
        const auto* model = dialog->findChild<QFileSystemModel*>();
        const bool filled = eventually([&] {
            for (const char* name : {"Lumivesta_lights.xml", "summer house.xml", Folder}) {
                const QModelIndex file = model->index(QDir::home().filePath(name));
                // A dialog of folders lists none of the files.
                if (dialog->testOption(QFileDialog::ShowDirsOnly) && std::string_view(name) != Folder)
                    continue;
                for (const int column : {0, 2, 3}) {
                    if (file.siblingAtColumn(column).data().toString().isEmpty())
                        return false;
                }
            }
            return true;
        });
        EXPECT_TRUE(filled) << dialogName << " never showed the home folder";
        return dialog->findChild<QTreeView*>("treeView");
    }

    /// What is not shown whole: each header, cell or place whose text is wider than its column, and the columns when
    /// they do not fill the list's width or reach past its edge.
    static QStringList clipped(const QTreeView* view)
    {
        const QHeaderView* header = view->header();
        const QAbstractItemModel* model = view->model();
        QStringList clipped;
        if (!view->isVisible())
            clipped << "the columns, for a list without them";
        for (int column = 0; column < header->count(); ++column) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            if (header->isSectionHidden(column) || header->sectionSizeHint(column) > view->columnWidth(column))
                clipped << title;
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QString text = model->index(row, column, view->rootIndex()).data().toString();
                if (const int needed = widthOf(view, text, column == 0); needed > view->columnWidth(column))
                    clipped << QString("%1 under %2 (%3 of %4)")
                                   .arg(text, title, QString::number(view->columnWidth(column)),
                                        QString::number(needed));
            }
        }
        if (header->length() != view->viewport()->width() || view->horizontalScrollBar()->maximum() > 0)
            clipped << QString("columns of %1 in a list of %2")
                           .arg(QString::number(header->length()), QString::number(view->viewport()->width()));

        // The places take no more than a third of the dialog; their names are cut only where they take a fifth.
        const auto* places = placesOf(view);
        const int dialogWidth = view->window()->width();
        if (places->width() > dialogWidth / 3)
            clipped << QString("the names, for places of %1 in a dialog of %2")
                           .arg(QString::number(places->width()), QString::number(dialogWidth));
        for (int row = 0; row < places->model()->rowCount() && places->width() < dialogWidth / 5; ++row) {
            const QString text = places->model()->index(row, 0).data().toString();
            if (const int needed = widthOf(places, text, true); needed > places->viewport()->width())
                clipped << QString("%1 in the places (%2 of %3)")
                               .arg(text, QString::number(places->viewport()->width()), QString::number(needed));
        }
        return clipped;
    }

    /// How wide a cell must be for the text to be drawn whole.
    static int widthOf(const QAbstractItemView* view, const QString& text, bool withIcon)
    {
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const int icon = view->iconSize().isValid()
                             ? view->iconSize().width()
                             : view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        return view->fontMetrics().horizontalAdvance(text) + margins + (withIcon ? icon + margins : 0);
    }

    static const QListView* placesOf(const QTreeView* files)
    {
        return files->window()->findChild<QListView*>("sidebar");
    }

    /// The places' names end at the list's edge, cut there, and the list does not scroll sideways to them.
    static void expectNamesCutAtTheEdge(const QListView* places)
    {
        EXPECT_EQ(places->horizontalScrollBar()->maximum(), 0);
        for (int row = 0; row < places->model()->rowCount(); ++row)
            EXPECT_LE(places->visualRect(places->model()->index(row, 0)).right(), places->viewport()->width());
    }

    /// The texts are sized once they have come, within a turn of the loop.
    static void expectEveryTextWhole(const QTreeView* view)
    {
        EXPECT_TRUE(eventually([&] { return clipped(view).isEmpty(); })) << clipped(view).join("; ").toStdString();
    }

    /// Drags what lies at a point of the widget sideways, as far on the screen, also when the widget moves with it.
    static void drag(QWidget* widget, QPoint from, int distance)
    {
        const QPoint start = widget->mapToGlobal(from);
        const auto send = [&](QEvent::Type type, int moved, Qt::MouseButtons buttons) {
            const QPoint at = start + QPoint(moved, 0);
            QMouseEvent event(type, widget->mapFromGlobal(at), at, Qt::LeftButton, buttons, {});
            QApplication::sendEvent(widget, &event);
        };
        send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, distance * step / 4, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, distance, Qt::NoButton);
    }
};

TEST_F(FileDialogs, EveryColumnShowsItsTextAtTheFirstSizeAndTheNameTakesWhatIsLeft)
{
    chooseMenuItem("file_importlightsettings");
    QTreeView* view = filesOf("ImportDialog");
    {
        SCOPED_TRACE("first size");
        expectEveryTextWhole(view);
    }
    // A file that grows while the dialog is open has a longer size.
    const QString grown = QDir::home().filePath("Lumivesta_lights.xml");
    putFile(grown, QByteArray(1000, ' '));
    ASSERT_TRUE(eventually([&] {
        const auto* model = static_cast<const QFileSystemModel*>(view->model());
        return model->index(grown, 1).data().toString() == QLocale::system().formattedDataSize(1000);
    }));
    {
        SCOPED_TRACE("grown");
        expectEveryTextWhole(view);
    }
    const int listWidth = view->viewport()->width();
    const int nameWidth = view->columnWidth(0);
    QWidget* dialog = view->window();
    dialog->resize(dialog->width() + 240, dialog->height());
    ASSERT_TRUE(eventually([&] { return view->viewport()->width() > listWidth; }));
    EXPECT_EQ(view->columnWidth(0) - nameWidth, view->viewport()->width() - listWidth);
    {
        SCOPED_TRACE("widened");
        expectEveryTextWhole(view);
    }
    // Up to a folder of folders, and back to the one that was listed.
    const QModelIndex home = view->rootIndex();
    click(dialog->findChild<QWidget*>("toParentButton"));
    ASSERT_TRUE(eventually([&] { return view->rootIndex() == home.parent(); }));
    runFor();
    click(dialog->findChild<QWidget*>("backButton"));
    ASSERT_TRUE(eventually([&] { return view->rootIndex() == home; }));
    SCOPED_TRACE("back");
    expectEveryTextWhole(view);
}

TEST_F(FileDialogs, WidthsDraggedAndTheViewChosenInOneDialogDoNotReachTheNext)
{
    chooseMenuItem("file_importlightsettings");
    QTreeView* imports = filesOf("ImportDialog");
    const QPointer<QWidget> dialog = imports->window();
    const int placesWidth = placesOf(imports)->width();
    QHeaderView* header = imports->header();
    for (const auto& [column, distance] : {std::pair{1, 200}, {2, -60}}) {
        const int border = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        drag(header->viewport(), {border, header->height() / 2}, distance);
    }
    QSplitterHandle* handle = imports->window()->findChild<QSplitter*>("splitter")->handle(1);
    drag(handle, handle->rect().center(), 150);
    ASSERT_NE(placesOf(imports)->width(), placesWidth);
    click(imports->window()->findChild<QWidget*>("listModeButton"));
    ASSERT_FALSE(imports->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(eventually([&] { return dialog.isNull(); }));

    chooseMenuItem("file_xportlightsettings");
    QTreeView* exports = filesOf("ExportDialog");
    expectEveryTextWhole(exports);
    EXPECT_EQ(placesOf(exports)->width(), placesWidth);
}

/// A login's home folder of forty letters, which the places show by its name.
class FileDialogsOfALongHome : public FileDialogs {
protected:
    void SetUp() override { startIn(QDir::home().filePath("alexandra.konstantinopoulou-vanderberghe")); }
};

TEST_F(FileDialogsOfALongHome, EveryBorderOfEveryDialogCanBeDraggedAndTheNamesKeepTheirRoom)
{
    for (const auto& [name, open] : EveryDialog) {
        SCOPED_TRACE(name);
        open();
        QTreeView* view = filesOf(name);
        {
            SCOPED_TRACE("first size");
            expectEveryTextWhole(view);
        }
        // The places take a share of the dialog, no more, and the home folder's name is cut.
        QWidget* dialog = view->window();
        const QListView* places = placesOf(view);
        EXPECT_LE(places->width(), dialog->width() / 3);
        EXPECT_GE(places->width(), dialog->width() / 5);
        expectNamesCutAtTheEdge(places);

        QHeaderView* header = view->header();
        for (int column = header->count() - 1; column >= 0; --column) {
            const int width = header->sectionSize(column);
            drag(header->viewport(), {header->sectionViewportPosition(column) + width - 1, header->height() / 2}, 40);
            EXPECT_EQ(header->sectionSize(column), width + 40) << "column " << column;
        }
        // What the user set holds while the folder changes.
        QList<int> widths;
        for (int column = 0; column < header->count(); ++column)
            widths << header->sectionSize(column);
        const QString added = QDir::home().filePath(QString("Snapshots of ") + name);
        ASSERT_TRUE(QDir().mkdir(added));
        const auto* model = static_cast<const QFileSystemModel*>(view->model());
        ASSERT_TRUE(eventually([&] { return model->index(added, 3).data().isValid(); }));
        runFor();
        for (int column = 0; column < header->count(); ++column)
            EXPECT_EQ(header->sectionSize(column), widths[column]) << "column " << column << " as the folder changed";

        QSplitterHandle* handle = dialog->findChild<QSplitter*>("splitter")->handle(1);
        for (const int distance : {-40, 20}) {
            const int width = places->width();
            drag(handle, handle->rect().center(), distance);
            EXPECT_EQ(places->width(), width + distance);
        }
        expectNamesCutAtTheEdge(places);

        // The name takes what the dialog gains, and keeps room for a long name when the dialog is narrowed.
        dialog->resize(dialog->width() + 200, dialog->height());
        EXPECT_TRUE(eventually([&] { return header->length() == view->viewport()->width(); }))
            << header->length() << " in " << view->viewport()->width();
        dialog->resize(600, dialog->height());
        ASSERT_TRUE(eventually([&] { return view->viewport()->width() < header->length(); }));
        EXPECT_LE(widthOf(view, Folder, true), view->columnWidth(0));
        cancel(view);
    }
}

TEST_F(FileDialogsOfALongHome, WhatADialogLeavesForOtherProgramsIsWhatTheirOwnDialogWouldHaveLeft)
{
    // Another program's user chose the list, widths and a divider of his own, and hid the sizes, narrowed.
    const QString another = settingsIn("another");
    useAPlainDialog(QDir::homePath(), [](QFileDialog& plain) {
        plain.findChild<QSplitter*>("splitter")->setSizes({250, 400});
        QHeaderView* header = plain.findChild<QTreeView*>("treeView")->header();
        header->resizeSection(0, 120);
        header->resizeSection(2, 200);
        header->resizeSection(1, 25);
        header->hideSection(1);
        plain.setViewMode(QFileDialog::List);
    });
    const QByteArray anotherLeft = fileBytes(another);
    ASSERT_TRUE(anotherLeft.contains("viewMode=List")) << anotherLeft.toStdString();

    int run = 0;
    for (const QByteArray& before : {QByteArray(), anotherLeft}) {
        for (const auto& [name, open] : EveryDialog) {
            SCOPED_TRACE(
                QString("%1 after %2").arg(name, before.isEmpty() ? "nothing" : "another program's").toStdString());
            const QString ours = settingsIn(QString::number(++run), before);
            open();
            // Its user shows every column, drags a border and the divider, widens the dialog and chooses the list.
            QTreeView* view = filesOf(name);
            showEveryColumn(view);
            expectEveryTextWhole(view);
            QHeaderView* header = view->header();
            drag(header->viewport(), {header->sectionViewportPosition(2) + header->sectionSize(2) - 1, 5}, 30);
            QSplitterHandle* handle = view->window()->findChild<QSplitter*>("splitter")->handle(1);
            drag(handle, handle->rect().center(), 30);
            view->window()->resize(view->window()->width() + 100, view->window()->height());
            click(view->window()->findChild<QWidget*>("listModeButton"));
            const QString folder = control<QFileDialog>(name)->directory().path();
            cancel(view);

            const QString theirs = settingsIn(QString::number(++run), before);
            useAPlainDialog(folder,
                            [](QFileDialog& plain) { showEveryColumn(plain.findChild<QTreeView*>("treeView")); });
            ASSERT_FALSE(fileBytes(theirs).isEmpty());
            EXPECT_EQ(QString(fileBytes(ours)), QString(fileBytes(theirs)));
        }
    }
}

}  // namespace lumivesta
