#pragma once

#include <QImage>
#include <memory>
#include <vector>

namespace lumivesta {

class AppleListboxRow;
using RowPointer = std::shared_ptr<AppleListboxRow>;

/// A node of the source list's tree. An absent row or a position out of range changes nothing.
class AppleListboxRow : public std::enable_shared_from_this<AppleListboxRow> {
public:
    AppleListboxRow(QString text, bool isFolder, bool isCategory, QImage icon);

    QString Text;
    QImage Icon;
    QString Tag;  ///< what the row stands for: see row_tags.h
    bool Editable = false;
    int NumberOfNewItems = 0;

    // Where the row and its badge were last painted, in window coordinates.
    int NewItemsBubbleWidth = 0;
    int Left = 0;
    int Top = 0;
    int Height = 0;

    const std::vector<RowPointer>& Children() const { return m_children; }
    RowPointer Parent() const { return m_parent.lock(); }
    /// The position among the parent's children.
    int Index() const;
    /// 1 for a top-level row.
    int IndentLevel() const;

    bool IsFolder() const { return m_isFolder; }
    bool Expanded() const { return m_expanded; }
    bool IsCategory() const { return m_isCategory; }
    void setIsFolder(bool isFolder);
    void setExpanded(bool expanded) { m_expanded = expanded && m_isFolder; }
    void setIsCategory(bool isCategory);

    // A row has at most one button, so switching one on switches the others off.
    bool Ejectable() const { return m_button == Button::Eject; }
    bool HasLinkButton() const { return m_button == Button::Link; }
    bool HasUpdateButton() const { return m_button == Button::Update; }
    void setEjectable(bool on) { setButton(Button::Eject, on); }
    void setHasLinkButton(bool on) { setButton(Button::Link, on); }
    void setHasUpdateButton(bool on) { setButton(Button::Update, on); }

    void AppendChild(const RowPointer& child);
    /// Unlike the other insertions, does not need a folder.
    void InsertChildAtIndex(const RowPointer& child, int index);
    void InsertChildAfter(const RowPointer& sibling, const RowPointer& row) { insertBeside(sibling, row, 1); }
    void InsertChildBefore(const RowPointer& sibling, const RowPointer& row) { insertBeside(sibling, row, 0); }
    void RemoveChildAtIndex(int index);

    // These reach any depth.
    void RemoveChild(const RowPointer& row);
    bool HasChild(const RowPointer& row) const;
    int CountAllChildren() const;
    int TotalNewItems() const;
    RowPointer GetChildWithName(const QString& name) const;

    /// The child after the given one; the first for none.
    RowPointer GetNextChild(const RowPointer& child) const;

    static QString Version() { return "1.06"; }

private:
    enum class Button { None, Eject, Link, Update };

    void setButton(Button button, bool on);
    void insertBeside(const RowPointer& sibling, const RowPointer& row, int offset);
    int positionOf(const AppleListboxRow* child) const;

    std::vector<RowPointer> m_children;
    std::weak_ptr<AppleListboxRow> m_parent;
    bool m_isFolder;
    bool m_isCategory;
    bool m_expanded = false;
    Button m_button = Button::None;
};

}  // namespace lumivesta
