#include "ui/main/source_list.h"

#include <QScrollBar>
#include <algorithm>

namespace lumivesta {

namespace {

void collectVisibleRows(const RowPointer& parent, std::vector<RowPointer>& rows)
{
    for (const RowPointer& child : parent->Children()) {
        rows.push_back(child);
        if (child->Expanded())
            collectVisibleRows(child, rows);
    }
}

}  // namespace

AppleListbox::AppleListbox(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);
    viewport()->setMouseTracking(true);
}

RowPointer AppleListbox::GetChildAtRowNumber(int number) const
{
    return number >= 0 && number < ListCount() ? m_visibleRows[number] : nullptr;
}

int AppleListbox::GetChildRowNumber(const RowPointer& row) const
{
    const auto found = std::ranges::find(m_visibleRows, row);
    return found == m_visibleRows.end() ? -1 : static_cast<int>(found - m_visibleRows.begin());
}

RowPointer AppleListbox::GetRowCategory(const RowPointer& row) const
{
    RowPointer ancestor = row ? row->Parent() : nullptr;
    while (ancestor && !ancestor->IsCategory())
        ancestor = ancestor->Parent();
    return ancestor;
}

QRect AppleListbox::rowRect(int number) const
{
    return {0, (number - verticalScrollBar()->value()) * DefaultRowHeight, viewport()->width(), DefaultRowHeight};
}

void AppleListbox::SelectRow(const RowPointer& row)
{
    const RowPointer selected = GetChildRowNumber(row) >= 0 ? row : nullptr;
    if (selected == m_selectedRow)
        return;
    m_selectedRow = selected;
    if (QScrollBar* bar = verticalScrollBar(); selected)
        bar->setValue(std::clamp(bar->value(), ListIndex() - bar->pageStep() + 1, ListIndex()));
    viewport()->update();
    emit Change();
}

void AppleListbox::Append(const RowPointer& row)
{
    if (!Root->HasChild(row))
        AppendRowToChild(row, Root);
}

void AppleListbox::AppendRowToChild(const RowPointer& row, const RowPointer& parent)
{
    AddChildAtIndex(row, parent, std::numeric_limits<int>::max());
}

void AppleListbox::AddChildAtIndex(const RowPointer& row, const RowPointer& parent, int index)
{
    if (!row || !parent)
        return;
    if (parent->IsFolder())
        parent->InsertChildAtIndex(row, index);
    m_lastAddedRow = row;
    refresh();
}

void AppleListbox::AddRowAsSibling(const RowPointer& row, const RowPointer& sibling)
{
    if (sibling && sibling->Parent() && !Root->HasChild(row))
        sibling->Parent()->AppendChild(row);
}

void AppleListbox::RemoveChild(const RowPointer& row)
{
    if (!row)
        return;
    Root->RemoveChild(row);
    Rebuild();
}

void AppleListbox::RemoveAllRows()
{
    while (!Root->Children().empty())
        Root->RemoveChildAtIndex(0);
    Rebuild();
}

void AppleListbox::Rebuild()
{
    refresh();
    SelectRow(nullptr);
}

void AppleListbox::refresh()
{
    m_visibleRows.clear();
    collectVisibleRows(Root, m_visibleRows);
    updateScrollRange();
    viewport()->update();
    SelectRow(m_selectedRow);
}

void AppleListbox::setRowExpanded(int number, bool expanded)
{
    const RowPointer row = GetChildAtRowNumber(number);
    if (!row || !row->IsFolder() || row->Expanded() == expanded)
        return;
    row->setExpanded(expanded);
    refresh();
    if (expanded)
        announceExpansion(row);
    else
        emit CollapseRow(number);
}

void AppleListbox::announceExpansion(const RowPointer& row)
{
    // A copy, since a listener may change the children.
    for (const RowPointer& child : std::vector(row->Children())) {
        if (child->Expanded())
            announceExpansion(child);
    }
    emit ExpandRow(GetChildRowNumber(row));
}

bool AppleListbox::moveRow(const RowPointer& row, int newPosition, int parentNumber)
{
    const RowPointer parent = parentNumber < 0 ? Root : GetChildAtRowNumber(parentNumber);
    if (!Root->HasChild(row) || !parent || !parent->IsFolder() || parent == row || row->HasChild(parent) ||
        row->IsCategory() != (parent == Root))
        return false;

    // It goes after every child that begins above the new position, so never into the middle of one.
    const auto staysAhead = [&](const RowPointer& child) {
        return child != row && GetChildRowNumber(child) < newPosition;
    };
    const auto index = std::ranges::count_if(parent->Children(), staysAhead);
    const RowPointer oldParent = row->Parent();
    Root->RemoveChild(row);
    parent->InsertChildAtIndex(row, static_cast<int>(index));
    Rebuild();
    emit DragReorderRows(row, parent, oldParent);
    return true;
}

void AppleListbox::updateScrollRange()
{
    const int rowsShown = std::max(viewport()->height() / DefaultRowHeight, 1);
    verticalScrollBar()->setPageStep(rowsShown);
    verticalScrollBar()->setRange(0, std::max(ListCount() - rowsShown, 0));
}

void AppleListbox::resizeEvent(QResizeEvent*)
{
    updateScrollRange();
}

}  // namespace lumivesta
