#pragma once

#include "ui/main/source_list_row.h"

#include <QAbstractScrollArea>

namespace lumivesta {

struct RowGradient;

/// The source list: a tree of rows, of which at most one is selected.
/// A row number counts the visible rows, which are those whose ancestors are all expanded.
class AppleListbox : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int IndentWidth = 35;

    explicit AppleListbox(QWidget* parent);

    /// Never shown; its children are the top-level rows.
    const RowPointer Root = std::make_shared<AppleListboxRow>("root", true, false, QImage());
    bool ShowNewItems = false;  ///< collapsed rows show a badge with their count of new items
    int Style = 0;              ///< 0 a strong blue selection, 1 a pale one
    bool EnableDragReorder = false;
    int DefaultRowHeight = 23;
    int MouseOverRow = 0;  ///< -1 below the last row

    int ListCount() const { return static_cast<int>(m_visibleRows.size()); }
    RowPointer GetChildAtRowNumber(int number) const;
    int GetChildRowNumber(const RowPointer& row) const;
    RowPointer GetRowCategory(const RowPointer& row) const;
    RowPointer LastAddedRow() const { return m_lastAddedRow; }
    QRect rowRect(int number) const;

    int ListIndex() const { return GetChildRowNumber(m_selectedRow); }
    void setListIndex(int number) { SelectRow(GetChildAtRowNumber(number)); }
    RowPointer GetSelectedRow() const { return m_selectedRow; }
    /// A row that is not visible clears the selection.
    void SelectRow(const RowPointer& row);

    // Adding keeps the selection.
    void Append(const RowPointer& row);
    void AppendRowToChild(const RowPointer& row, const RowPointer& parent);
    void AddChildAtIndex(const RowPointer& row, const RowPointer& parent, int index);
    /// Changes only the tree; call Rebuild() to show it.
    void AddRowAsSibling(const RowPointer& row, const RowPointer& sibling);

    // These leave nothing selected.
    void RemoveChild(const RowPointer& row);
    void RemoveAllRows();
    void Rebuild();

    /// Shows changes made to the rows themselves, and keeps the selection if its row is still visible.
    void refresh();

    void Expand(int number) { setRowExpanded(number, true); }
    void Collapse(int number) { setRowExpanded(number, false); }

    /// Moves a row to a row number, under the row at `parentNumber` (-1: the top level). A category stays at the top
    /// level and other rows stay out of it. False, with the tree unchanged, when the move is refused.
    bool moveRow(const RowPointer& row, int newPosition, int parentNumber);

    static QString Version() { return AppleListboxRow::Version(); }

signals:
    /// Another row is selected, or none.
    void Change();
    void ExpandRow(int number);
    void CollapseRow(int number);
    void GotFocus();
    void LostFocus();
    void MouseMove(int x, int y);
    void CellClick(int number, QPoint position);
    void DoubleClick(const lumivesta::RowPointer& row);
    void DraggingRow(int number);
    void DragReorderRows(const lumivesta::RowPointer& row, const lumivesta::RowPointer& newParent,
                         const lumivesta::RowPointer& oldParent);
    void textDropped(const lumivesta::RowPointer& row, const QString& text);

    void ClickedEjectButton(const lumivesta::RowPointer& row);
    void ClickedLinkButton(const lumivesta::RowPointer& row);
    void ClickedUpdateButton(const lumivesta::RowPointer& row);
    void HoveringOverEjectButton(const lumivesta::RowPointer& row);
    void HoveringOverLinkButton(const lumivesta::RowPointer& row);
    void HoveringOverUpdateButton(const lumivesta::RowPointer& row);

    /// For an owner that paints over a row's background or text.
    void CellBackgroundPaint(QPainter* painter, int number);
    void CellTextPaint(QPainter* painter, int number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setRowExpanded(int number, bool expanded);
    void announceExpansion(const RowPointer& row);
    void updateScrollRange();

    int rowNumberAt(int y) const;
    void trackMouse(QPoint position);
    bool isOnTriangle(const RowPointer& row) const;
    void dropDraggedRow(QPoint position);

    int cellWidth(const RowPointer& row) const;
    QImage buttonPicture(const RowPointer& row, bool hovered) const;
    int buttonRight(const RowPointer& row) const;
    bool isMouseOnButton(const RowPointer& row) const;
    RowGradient selectionGradient() const;
    RowGradient badgeGradient() const;
    void paintRow(QPainter& painter, int number);
    void DrawRow(QPainter& painter, const RowPointer& row) const;
    void DrawNewItems(QPainter& painter, const RowPointer& row) const;
    void drawButton(QPainter& painter, const RowPointer& row);

    std::vector<RowPointer> m_visibleRows;
    RowPointer m_selectedRow;
    RowPointer m_lastAddedRow;
    RowPointer m_rowBeingDragged;
    int LastClickedRow = 0;
    int MouseX = 0;  // from the indented left edge of the row under the pointer
};

}  // namespace lumivesta
