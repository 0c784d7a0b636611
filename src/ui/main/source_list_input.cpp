#include "ui/main/source_list.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>

namespace lumivesta {

int AppleListbox::rowNumberAt(int y) const
{
    const int number = verticalScrollBar()->value() + y / DefaultRowHeight;
    return y >= 0 && number < ListCount() ? number : -1;
}

void AppleListbox::trackMouse(QPoint position)
{
    viewport()->update(rowRect(MouseOverRow));
    MouseOverRow = rowNumberAt(position.y());
    if (const RowPointer row = GetChildAtRowNumber(MouseOverRow))
        MouseX = position.x() - IndentWidth * row->IndentLevel();
    viewport()->update(rowRect(MouseOverRow));
}

bool AppleListbox::isOnTriangle(const RowPointer& row) const
{
    return row && row->IsFolder() && MouseX < 0 && MouseX >= -IndentWidth;
}

void AppleListbox::focusInEvent(QFocusEvent*)
{
    viewport()->update();
    emit GotFocus();
}

void AppleListbox::focusOutEvent(QFocusEvent*)
{
    viewport()->update();
    emit LostFocus();
}

void AppleListbox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        return setListIndex(std::max(ListIndex() - 1, 0));
    case Qt::Key_Down:
        return setListIndex(std::min(ListIndex() + 1, ListCount() - 1));
    case Qt::Key_Left:
        return Collapse(ListIndex());
    case Qt::Key_Right:
        return Expand(ListIndex());
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void AppleListbox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    trackMouse(event->pos());
    LastClickedRow = MouseOverRow;
    const RowPointer row = GetChildAtRowNumber(LastClickedRow);
    if (row && isMouseOnButton(row)) {
        if (row->Ejectable())
            emit ClickedEjectButton(row);
        else if (row->HasLinkButton())
            emit ClickedLinkButton(row);
        else
            emit ClickedUpdateButton(row);
    }
    emit CellClick(LastClickedRow, event->pos());

    if (isOnTriangle(row))
        setRowExpanded(GetChildRowNumber(row), !row->Expanded());
    else
        SelectRow(row);
}

void AppleListbox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const RowPointer row = GetChildAtRowNumber(LastClickedRow);
    if (row)
        setRowExpanded(LastClickedRow, !row->Expanded());
    emit DoubleClick(row);
}

void AppleListbox::mouseMoveEvent(QMouseEvent* event)
{
    trackMouse(event->pos());
    if (EnableDragReorder && event->buttons().testFlag(Qt::LeftButton) && !m_rowBeingDragged &&
        MouseOverRow != LastClickedRow) {
        m_rowBeingDragged = GetChildAtRowNumber(LastClickedRow);
        if (m_rowBeingDragged)
            emit DraggingRow(LastClickedRow);
    }
    emit MouseMove(event->pos().x(), event->pos().y());
}

void AppleListbox::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_rowBeingDragged)
        dropDraggedRow(event->pos());
}

/// The row lands below the row under the pointer, or inside it if that is a folder.
void AppleListbox::dropDraggedRow(QPoint position)
{
    const RowPointer row = std::exchange(m_rowBeingDragged, nullptr);
    const int number = rowNumberAt(position.y());
    const RowPointer target = GetChildAtRowNumber(number);
    const int newPosition = target || position.y() < 0 ? number + 1 : ListCount();
    if (row->IsCategory() || !target)
        moveRow(row, newPosition, -1);
    else
        moveRow(row, newPosition, target->IsFolder() ? number : GetChildRowNumber(target->Parent()));
}

void AppleListbox::dragEnterEvent(QDragEnterEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->setAccepted(event->mimeData()->hasText());
}

void AppleListbox::dropEvent(QDropEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The line between two rows belongs to the upper one.
    if (const RowPointer row = GetChildAtRowNumber(rowNumberAt(event->position().toPoint().y() - 1)))
        emit textDropped(row, event->mimeData()->text());
}

}  // namespace lumivesta
