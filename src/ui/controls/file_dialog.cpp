#include "ui/controls/file_dialog.h"

#include "ui/controls/anchors.h"

#include <QEvent>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QListView>
#include <QMimeDatabase>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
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

/// Draws the places as Qt does, each as wide as the list whatever its name, so that a name past the list's edge is
/// cut with an ellipsis where Qt would have the list scroll sideways to it.
class AsWideAsTheList : public QStyledItemDelegate {
public:
    AsWideAsTheList(QAbstractItemDelegate* qts, QObject* parent) : QStyledItemDelegate(parent), m_qts(qts) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_qts->paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {0, m_qts->sizeHint(option, index).height()};
    }

private:
    QAbstractItemDelegate* m_qts;
};

/// Room for a name of about forty letters beside the other columns.
constexpr int FirstWidth = 780;
/// The places at the left take no more than this share of the dialog's width at first, so that a long name of a
/// place (the home folder's) leaves the files their room; past it their names are cut.
constexpr int PlacesShare = 4;
/// As the list narrows, the name keeps room for about this many letters, or the width that the user dragged it to.
constexpr int NameLetters = 32;

/// Qt starts the columns at fixed widths that clip a type in two words, a size in bytes and a date with its time, the
/// places at the width of the first, which clips a home folder's name, and every later dialog at the widths and the
/// view that the user left in the last one, where the date can lie past the edge. So each of these dialogs starts in
/// the detailed view with each column but the name as wide as its longest text, header included, the name taking
/// what is left, and the places as wide as their longest name within their share, a longer name cut. Until the user
/// drags a border the columns follow their texts as they come; every border can be dragged, and the name takes what
/// the list gains or loses as it is resized.
///
/// Qt writes the widths, the divider and the view of a dialog that it destroys into settings that every Qt program
/// of the user's shares, and every program's next dialog opens as they say. This one puts them back as Qt read them
/// just before Qt writes them, the user's drags in it included, which were made against its own sizing: another
/// program's dialog opens as it would have had this one never been sized. What else Qt keeps there (the places, the
/// folders visited, the sorting, the hidden columns) stays Qt's.
class SizedFileDialog : public QFileDialog {
public:
    explicit SizedFileDialog(QWidget* parent) : QFileDialog(parent)
    {
        // The desktop's own dialog would type the files as it likes, and has no columns of ours.
        setOption(DontUseNativeDialog);
        m_files = findChild<QTreeView*>("treeView");
        m_places = findChild<QListView*>("sidebar");
        m_split = findChild<QSplitter*>("splitter");
        if (!m_files || !m_places || !m_split)
            return;
        m_header = m_files->header();
        m_qtView = viewMode();
        for (int column = 0; column < m_header->count(); ++column)
            m_qtWidths << m_header->sectionSize(column);
        setViewMode(Detail);
        resize(sizeHint().expandedTo({FirstWidth, 0}));

        m_refit.setSingleShot(true);
        m_refit.setInterval(0);
        connect(&m_refit, &QTimer::timeout, this, &SizedFileDialog::fitColumns);
        // Qt's model sorts the files anew as they come and as the folder changes, and gives their texts later.
        const auto refit = [this] { m_refit.start(); };
        QAbstractItemModel* model = m_files->model();
        connect(model, &QAbstractItemModel::layoutChanged, this, refit);
        connect(model, &QAbstractItemModel::dataChanged, this, refit);
        connect(m_header, &QHeaderView::sectionResized, this, [this](int column, int oldWidth, int width) {
            if (m_sizing)
                return;
            if (m_pressedOnHeader) {
                m_sizedByUser = true;
                if (column == 0)
                    m_nameByUser = width;
            }
            // A column that the user shows again comes back at the width that Qt kept for it.
            if (oldWidth == 0 && width > 0 && m_qtWidths.value(column) == 0)
                m_qtWidths[column] = width;
        });
        m_header->viewport()->installEventFilter(this);
        m_files->viewport()->installEventFilter(this);
    }

    ~SizedFileDialog() override
    {
        if (!m_header)
            return;
        m_files->viewport()->removeEventFilter(this);
        m_header->viewport()->removeEventFilter(this);
        const QScopedValueRollback sizing(m_sizing, true);
        for (int column = 0; column < m_header->count(); ++column) {
            if (m_qtWidths.value(column) > 0)
                m_header->resizeSection(column, m_qtWidths[column]);
        }
        if (!m_qtSplit.isEmpty())
            m_split->restoreState(m_qtSplit);
        setViewMode(m_qtView);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QFileDialog::showEvent(event);
        if (!m_header || m_shown)
            return;
        m_shown = true;
        m_qtSplit = m_split->saveState();
        int widest = 0;
        for (int row = 0; row < m_places->model()->rowCount(); ++row)
            widest = std::max(widest, m_places->sizeHintForIndex(m_places->model()->index(row, 0)).width());
        m_places->setItemDelegate(new AsWideAsTheList(m_places->itemDelegate(), m_places));
        m_places->doItemsLayout();
        const int places = std::min(widest + 2 * m_places->frameWidth(), width() / PlacesShare);
        m_split->setSizes({places, m_split->width() - m_split->handleWidth() - places});
        fitColumns();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_files->viewport()) {
            if (event->type() == QEvent::Resize)
                giveTheNameTheRest();
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            m_pressedOnHeader = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_pressedOnHeader = false;
        }
        return false;
    }

private:
    /// Each column but the name as wide as its longest text, while the user has sized none.
    void fitColumns()
    {
        if (m_sizedByUser || !m_shown)
            return;
        {
            const QScopedValueRollback sizing(m_sizing, true);
            for (int column = 1; column < m_header->count(); ++column) {
                if (!m_header->isSectionHidden(column))
                    m_header->resizeSection(
                        column, std::max(m_header->sectionSizeHint(column),
                                         static_cast<QAbstractItemView*>(m_files)->sizeHintForColumn(column)));
            }
        }
        giveTheNameTheRest();
    }

    void giveTheNameTheRest()
    {
        if (!m_shown)
            return;
        int others = 0;
        for (int column = 1; column < m_header->count(); ++column)
            others += m_header->isSectionHidden(column) ? 0 : m_header->sectionSize(column);
        const int icon = m_files->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_files);
        const int least = m_nameByUser > 0
                              ? m_nameByUser
                              : m_files->fontMetrics().horizontalAdvance(QString(NameLetters, u'x')) + 2 * icon;
        const QScopedValueRollback sizing(m_sizing, true);
        m_header->resizeSection(0, std::max(least, m_files->viewport()->width() - others));
    }

    QTreeView* m_files = nullptr;
    QListView* m_places = nullptr;
    QSplitter* m_split = nullptr;
    QHeaderView* m_header = nullptr;
    /// What Qt read for the next dialog: the view, the columns' widths (0 for a hidden one) and the divider as Qt
    /// first laid it out.
    ViewMode m_qtView = Detail;
    QList<int> m_qtWidths;
    QByteArray m_qtSplit;
    QTimer m_refit;
    bool m_shown = false;
    bool m_sizing = false;
    bool m_pressedOnHeader = false;
    bool m_sizedByUser = false;
    /// The name's width as the user last dragged it, which the name keeps as the list narrows.
    int m_nameByUser = 0;
};

}  // namespace

QFileDialog* makeFileDialog(QWidget* parent, const char* name, const QString& title)
{
    // No dialog owns it, since the model's thread asks it as well; and it outlives the application's icons.
    static auto* const typesByName = new TypesByName;
    auto* dialog = makeControl<SizedFileDialog>(parent, name, title);
    dialog->setIconProvider(typesByName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    return dialog;
}

}  // namespace lumivesta
