#pragma once

#include "core/numbers.h"

#include <QString>
#include <cstdint>
#include <pugixml.hpp>
#include <unordered_map>
#include <vector>

namespace lumivesta {

using XmlNode = pugi::xml_node;

inline namespace LumivestaLightModule {
/// Counts the changes to any document: what was read from one holds until this changes.
inline std::uint64_t DocumentEdits = 0;
}  // namespace LumivestaLightModule

/// Every write to a document calls this.
inline void noteDocumentEdit()
{
    ++DocumentEdits;
}

/// What `read` made of an element, kept until the next change to any document. Frames are sent to every unit up to
/// 100 times a second, and reading their channels again each time would cost more than sending them.
template <typename Value>
class ElementReadings {
public:
    template <typename Read>
    Value get(XmlNode node, Read read)
    {
        if (m_edits != DocumentEdits) {
            m_values.clear();
            m_edits = DocumentEdits;
        }
        const auto [place, isNew] = m_values.try_emplace(node.internal_object());
        if (isNew)
            place->second = read(node);
        return place->second;
    }

private:
    std::unordered_map<const void*, Value> m_values;
    std::uint64_t m_edits = DocumentEdits;
};

/// Whether a write keeps the text as it is, rather than leaving out characters that XML cannot carry.
bool isStorable(QStringView text);

namespace XMLHelper {

/// The first element of that name below the node, depth first and without regard to case.
XmlNode FindNodeNameInXMLNode(XmlNode node, const char* name);

XmlNode AddChildNodeToNode(XmlNode node, const QString& name);
XmlNode AddTextNodeToNode(XmlNode node, const QString& text);
QString GetAttributeValueInXMLNode(XmlNode node, const char* name);

}  // namespace XMLHelper

/// A view of one element, and the base of the typed views. It holds no data and dangles once its element is removed
/// or the document replaced, so keep ids across events. A view of nothing is false, reads as empty and ignores writes.
/// Positions count elements only.
class Element {
public:
    Element() = default;
    explicit Element(XmlNode node) : m_node(node) {}

    explicit operator bool() const { return !m_node.empty(); }
    bool operator==(const Element& other) const { return m_node == other.m_node; }
    XmlNode node() const { return m_node; }

    QString attribute(const char* name) const { return XMLHelper::GetAttributeValueInXMLNode(m_node, name); }
    double number(const char* name) const { return leadingNumber(m_node.attribute(name).value()); }
    int integer(const char* name) const { return toInteger(number(name)); }
    QString text() const { return QString::fromUtf8(m_node.child_value()); }

    /// Like every write, leaves out the characters that XML cannot carry.
    void set(const char* name, const QString& value) const;
    void set(const char* name, double value) const { set(name, shortestText(value)); }
    void setText(const QString& text) const;

    Element find(const char* name) const { return Element(XMLHelper::FindNodeNameInXMLNode(m_node, name)); }
    Element append(const QString& name) const { return Element(XMLHelper::AddChildNodeToNode(m_node, name)); }
    /// The first child of that name, without regard to case.
    Element childNamed(const char* name) const;
    /// The child of that name, which is appended when it is missing.
    Element container(const char* name) const;
    Element parent() const { return Element(m_node.parent()); }
    void remove() const
    {
        noteDocumentEdit();
        m_node.parent().remove_child(m_node);
    }

    int count() const;
    /// The position among its siblings; -1 for a view of nothing.
    int index() const;

    template <typename View = Element>
    View child(int index) const
    {
        return View(childNode(index));
    }

    template <typename View = Element>
    std::vector<View> children() const
    {
        std::vector<View> result;
        for (const XmlNode child : m_node) {
            if (child.type() == pugi::node_element)
                result.emplace_back(child);
        }
        return result;
    }

    /// The first child whose attribute has that value, without regard to case.
    template <typename View = Element>
    View childWith(const char* name, const QString& value) const
    {
        return View(childNodeWith(name, value));
    }

private:
    XmlNode childNode(int index) const;
    XmlNode childNodeWith(const char* name, const QString& value) const;

    XmlNode m_node;
};

}  // namespace lumivesta
