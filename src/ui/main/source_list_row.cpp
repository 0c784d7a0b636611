#include "ui/main/source_list_row.h"

#include "core/texts.h"

#include <algorithm>

namespace lumivesta {

AppleListboxRow::AppleListboxRow(QString text, bool isFolder, bool isCategory, QImage icon)
    : Text(std::move(text)), Icon(std::move(icon)), m_isFolder(isFolder || isCategory), m_isCategory(isCategory)
{
}

int AppleListboxRow::Index() const
{
    return Parent() ? Parent()->positionOf(this) : 0;
}

int AppleListboxRow::IndentLevel() const
{
    return Parent() ? Parent()->IndentLevel() + 1 : 0;
}

void AppleListboxRow::setIsFolder(bool isFolder)
{
    m_isFolder = isFolder;
    if (!isFolder) {
        m_children.clear();
        m_expanded = false;
    }
}

void AppleListboxRow::setIsCategory(bool isCategory)
{
    m_isCategory = isCategory;
    m_isFolder = m_isFolder || isCategory;
}

void AppleListboxRow::setButton(Button button, bool on)
{
    if (on)
        m_button = button;
    else if (m_button == button)
        m_button = Button::None;
}

void AppleListboxRow::AppendChild(const RowPointer& child)
{
    if (m_isFolder)
        InsertChildAtIndex(child, static_cast<int>(m_children.size()));
}

void AppleListboxRow::InsertChildAtIndex(const RowPointer& child, int index)
{
    if (!child)
        return;
    child->m_parent = weak_from_this();
    m_children.insert(m_children.begin() + std::clamp(index, 0, static_cast<int>(m_children.size())), child);
}

void AppleListboxRow::insertBeside(const RowPointer& sibling, const RowPointer& row, int offset)
{
    if (const int position = positionOf(sibling.get()); m_isFolder && position >= 0)
        InsertChildAtIndex(row, position + offset);
}

void AppleListboxRow::RemoveChildAtIndex(int index)
{
    if (index >= 0 && index < std::ssize(m_children))
        m_children.erase(m_children.begin() + index);
}

void AppleListboxRow::RemoveChild(const RowPointer& row)
{
    if (HasChild(row))
        row->Parent()->RemoveChildAtIndex(row->Index());
}

bool AppleListboxRow::HasChild(const RowPointer& row) const
{
    return std::ranges::any_of(m_children, [&](const RowPointer& c) { return c == row || c->HasChild(row); });
}

int AppleListboxRow::CountAllChildren() const
{
    int count = 0;
    for (const RowPointer& child : m_children)
        count += 1 + child->CountAllChildren();
    return count;
}

int AppleListboxRow::TotalNewItems() const
{
    int total = NumberOfNewItems;
    for (const RowPointer& child : m_children)
        total += child->TotalNewItems();
    return total;
}

RowPointer AppleListboxRow::GetChildWithName(const QString& name) const
{
    for (const RowPointer& child : m_children) {
        if (RowPointer found = sameText(child->Text, name) ? child : child->GetChildWithName(name))
            return found;
    }
    return nullptr;
}

RowPointer AppleListboxRow::GetNextChild(const RowPointer& child) const
{
    const int next = positionOf(child.get()) + 1;
    return (child && next == 0) || next >= std::ssize(m_children) ? nullptr : m_children[next];
}

int AppleListboxRow::positionOf(const AppleListboxRow* child) const
{
    const auto found = std::ranges::find(m_children, child, &RowPointer::get);
    return found == m_children.end() ? -1 : static_cast<int>(found - m_children.begin());
}

}  // namespace lumivesta
