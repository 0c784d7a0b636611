#include "ui/controls/striped_list.h"

#include "core/file_types.h"
#include "core/numbers.h"
#include "ui/controls/gradients.h"
#include "ui/controls/theme.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace lumivesta {

namespace {

constexpr int NarrowestColumn = 20;

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(const int& height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {0, m_height}; }

private:
    const int& m_height;
};

}  // namespace

StripedList::StripedList(QWidget* parent) : QTreeWidget(parent)
{
    setItemDelegate(new FixedHeightDelegate(m_rowHeight, this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptDrops(true);
    header()->setMinimumSectionSize(0);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    setColumns("*");
    setRowHeight(theTextSize + 10);
    setStripes(colours::LightStripe, colours::Beige);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { emit selectedRowChanged(selectedRow()); });
}

void StripedList::setColumns(const QString& widths, const QStringList& headings)
{
    m_widths = widths.split(',');
    setColumnCount(static_cast<int>(m_widths.size()));
    setHeaderLabels(headings);
    setHeaderHidden(headings.isEmpty());
    layOutColumns();
}

void StripedList::makeColumnsResizable()
{
    header()->setSectionResizeMode(QHeaderView::Interactive);
    connect(header(), &QHeaderView::sectionResized, this, &StripedList::moveBorder);
}

/// What a column gains, the next one loses, so that the last never leaves the list.
void StripedList::moveBorder(int column, int oldWidth, int newWidth)
{
    if (m_layingOut)
        return;
    int next = column + 1;
    while (m_widths.value(next) == "0")
        ++next;
    if (next < m_widths.size()) {
        const int nextWidth = columnWidth(next) - (newWidth - oldWidth);
        for (const auto& [changed, width] : {std::pair{column, newWidth}, {next, nextWidth}}) {
            if (m_widths[changed] != "*" && std::min(newWidth, nextWidth) >= NarrowestColumn)
                m_widths[changed] = QString::number(width);
        }
    }
    layOutColumns();
}

void StripedList::setRowHeight(int height)
{
    m_rowHeight = height;
    doItemsLayout();
}

void StripedList::setStripes(QColor even, QColor odd)
{
    m_stripes[0] = even;
    m_stripes[1] = odd;
}

void StripedList::layOutColumns()
{
    const QScopedValueRollback layingOut(m_layingOut, true);
    const int whole = viewport()->width();
    const auto fixedWidth = [whole](const QString& width) {
        return toInteger(width.endsWith('%') ? leadingNumber(width) * whole / 100 : leadingNumber(width));
    };
    int rest = whole;
    for (const QString& width : m_widths)
        rest -= fixedWidth(width);
    const int share = std::max(rest, 0) / std::max(static_cast<int>(m_widths.count("*")), 1);
    for (int column = 0; column < m_widths.size(); ++column) {
        setColumnHidden(column, m_widths[column] == "0");
        setColumnWidth(column, m_widths[column] == "*" ? share : fixedWidth(m_widths[column]));
    }
}

QTreeWidgetItem* StripedList::addRow(const QStringList& cells)
{
    return new QTreeWidgetItem(this, cells);
}

void StripedList::removeRow(int row)
{
    const bool wasSelected = row == selectedRow();
    {
        // Qt would select a neighbour; and listeners are to hear of the change when the row has gone.
        const QSignalBlocker quiet(this);
        if (wasSelected || row == currentIndex().row())
            selectRow(wasSelected ? -1 : selectedRow());
        delete takeTopLevelItem(row);
    }
    if (wasSelected)
        emit selectedRowChanged(-1);
}

QString StripedList::cell(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void StripedList::setCell(int row, int column, const QString& text)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setText(column, text);
    // A painted cell may show what a hidden one holds.
    viewport()->update();
}

QRect StripedList::cellRect(int row, int column) const
{
    return visualRect(model()->index(row, column));
}

int StripedList::selectedRow() const
{
    const QItemSelection selection = selectionModel()->selection();
    return selection.isEmpty() ? -1 : selection.first().top();
}

void StripedList::selectRow(int row)
{
    selectionModel()->setCurrentIndex(model()->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void StripedList::paintEvent(QPaintEvent* event)
{
    const QRect area = viewport()->rect();
    const int offset = verticalOffset();
    QPainter painter(viewport());
    for (int row = offset / m_rowHeight; row * m_rowHeight - offset < area.height(); ++row)
        painter.fillRect(0, row * m_rowHeight - offset, area.width(), m_rowHeight, m_stripes[row % 2]);
    drawTree(&painter, event->region());
    if (m_shownGap >= 0)
        painter.fillRect(0, m_shownGap * m_rowHeight - offset - 1, area.width(), 2, colours::Red);
}

void StripedList::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    if (m_highlighted && row == selectedRow())
        HighlightRowWithGradient(*painter, {0, option.rect.top(), viewport()->width(), m_rowHeight});

    QStyleOptionViewItem plain = option;
    plain.state = isEnabled() ? QStyle::State_Enabled | QStyle::State_Active : QStyle::State_None;
    for (int column = 0; column < columnCount(); ++column) {
        if (isColumnHidden(column))
            continue;
        plain.rect = cellRect(row, column);
        if (paintCell) {
            painter->save();
            painter->setClipRect(plain.rect, Qt::IntersectClip);
            painter->translate(plain.rect.topLeft());
            paintCell(*painter, plain.rect.size(), row, column);
            painter->restore();
        }
        itemDelegate()->paint(painter, plain, index.siblingAtColumn(column));
    }
}

void StripedList::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    layOutColumns();
}

bool StripedList::pressIsTaken(const QMouseEvent& event)
{
    const QModelIndex index = indexAt(event.pos());
    m_pressedRow = -1;
    m_dragged = false;
    if (event.button() != Qt::LeftButton)
        return true;
    if (index.isValid() && pressCell &&
        pressCell(index.row(), index.column(), event.pos() - visualRect(index).topLeft()))
        return true;
    m_pressedRow = index.row();
    m_pressPosition = event.pos();
    return false;
}

void StripedList::mousePressEvent(QMouseEvent* event)
{
    if (pressIsTaken(*event))
        return;
    QTreeWidget::mousePressEvent(event);
    if (m_pressedRow < 0)
        selectRow(-1);
}

void StripedList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!pressIsTaken(*event))
        QTreeWidget::mouseDoubleClickEvent(event);
}

void StripedList::mouseMoveEvent(QMouseEvent* event)
{
    // Not passed on: Qt would drag the selection along with the pointer.
    if (m_pressedRow < 0 || !event->buttons().testFlag(Qt::LeftButton) || !(m_reorderable || dragText) ||
        (event->pos() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragged = true;
    auto* drag = new QDrag(window());
    drag->setMimeData(dragData(std::exchange(m_pressedRow, -1)).release());
    drag->exec(Qt::CopyAction);
}

QString StripedList::ownRowType() const
{
    return "application/x-lumivesta-row-" + QString::number(reinterpret_cast<quintptr>(this));
}

std::unique_ptr<QMimeData> StripedList::dragData(int row) const
{
    auto data = std::make_unique<QMimeData>();
    if (m_reorderable)
        data->setData(ownRowType(), QByteArray::number(row));
    if (dragText)
        data->setText(dragText(row));
    return data;
}

QStringList StripedList::acceptedFiles(const QMimeData& data) const
{
    QStringList paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile() && FileTypes1::matches(url.toLocalFile(), m_fileTypes))
            paths << url.toLocalFile();
    }
    return paths;
}

int StripedList::gapAt(QPointF position) const
{
    return std::clamp(qRound((position.y() + verticalOffset()) / m_rowHeight), 0, rowCount());
}

void StripedList::showGap(int gap)
{
    m_shownGap = gap;
    viewport()->update();
}

void StripedList::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void StripedList::dragMoveEvent(QDragMoveEvent* event)
{
    const QMimeData& data = *event->mimeData();
    const bool ownRow = data.hasFormat(ownRowType());
    // Always as a copy: a move would make the file manager delete the file.
    event->setDropAction(Qt::CopyAction);
    event->setAccepted(ownRow || data.hasFormat(m_dataType) || !acceptedFiles(data).isEmpty());
    if (!ownRow)
        return;
    const int gap = gapAt(event->position());
    showGap(gap);
    scrollTo(model()->index(event->position().y() < m_rowHeight / 2.0 ? gap - 1 : gap, columnAt(0)));
}

void StripedList::dragLeaveEvent(QDragLeaveEvent*)
{
    showGap(-1);
}

void StripedList::dropEvent(QDropEvent* event)
{
    showGap(-1);
    const QMimeData& data = *event->mimeData();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (data.hasFormat(ownRowType()))
        moveRow(data.data(ownRowType()).toInt(), gapAt(event->position()));
    else if (data.hasFormat(m_dataType))
        emit dataDropped(data.data(m_dataType));
    else if (const QStringList paths = acceptedFiles(data); !paths.isEmpty())
        emit filesDropped(paths);
}

void StripedList::moveRow(int from, int gap)
{
    const int to = gap > from ? gap - 1 : gap;
    if (to == from || from >= rowCount())
        return;
    {
        // The same item stays selected, which is no news to anyone.
        const QSignalBlocker quiet(this);
        QTreeWidgetItem* selected = topLevelItem(selectedRow());
        insertTopLevelItem(to, takeTopLevelItem(from));
        selectRow(indexOfTopLevelItem(selected));
    }
    emit rowMoved(from, to);
}

}  // namespace lumivesta
