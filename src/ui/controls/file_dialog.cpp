#include "ui/controls/file_dialog.h"

#include "ui/controls/anchors.h"

#include <QFileIconProvider>
#include <QHeaderView>
#include <QListView>
#include <QMimeDatabase>
#include <QSplitter>
#include <QTreeView>

namespace lumivesta {

namespace {

class TypesByName : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return icon(info.isRoot() ? Drive : info.isDir() ? Folder : File);
        const QMimeType type = byName(info);
        return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(File)));
    }

    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType type = byName(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    static QMimeType byName(const QFileInfo& info)
    {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
};

/// Room for a name of about forty letters beside the other columns.
constexpr int FirstWidth = 780;

/// Each column but the name is as wide as its longest text, and the name takes what is left as the dialog is resized;
/// the places at the left are as wide as their longest name. Qt starts the columns at fixed widths that clip a type
/// in two words, a size in bytes and a date with its time, and the places at the width of the first, which clips a
/// home folder's name; and every later dialog, of any Qt program, at the widths and the view that the user left in
/// the last one, where the date can lie past the edge. This runs after Qt has read what it keeps, so that each
/// dialog starts the same.
void fitToTheirTexts(QFileDialog* dialog)
{
    dialog->setViewMode(QFileDialog::Detail);
    auto* files = dialog->findChild<QTreeView*>("treeView");
    auto* places = dialog->findChild<QListView*>("sidebar");
    auto* split = dialog->findChild<QSplitter*>("splitter");
    if (!files || !places || !split)
        return;
    QHeaderView* header = files->header();
    for (int column = 0; column < header->count(); ++column)
        header->setSectionResizeMode(column, column == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);

    int widest = 0;
    for (int row = 0; row < places->model()->rowCount(); ++row)
        widest = std::max(widest, places->sizeHintForIndex(places->model()->index(row, 0)).width());
    places->setMinimumWidth(widest + 2 * places->frameWidth());
    split->setSizes({places->minimumWidth(), files->sizeHint().width()});
    dialog->resize(dialog->sizeHint().expandedTo({FirstWidth, 0}));
}

}  // namespace

QFileDialog* makeFileDialog(QWidget* parent, const char* name, const QString& title)
{
    // No dialog owns it, since the model's thread asks it as well; and it outlives the application's icons.
    static auto* const typesByName = new TypesByName;
    auto* dialog = makeControl<QFileDialog>(parent, name, title);
    // The desktop's own dialog would type the files as it likes.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(typesByName);
    fitToTheirTexts(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    return dialog;
}

}  // namespace lumivesta
