#include "core/xml.h"

#include "core/texts.h"

#include <algorithm>

namespace lumivesta {

namespace {

bool isElement(XmlNode node)
{
    return node.type() == pugi::node_element;
}

bool isLeftOut(QChar c)
{
    return (c < u' ' && c != u'\t' && c != u'\n' && c != u'\r') || c == u'\ufffe' || c == u'\uffff';
}

QByteArray storable(QString text)
{
    text.removeIf(isLeftOut);
    return text.toUtf8();
}

}  // namespace

bool isStorable(QStringView text)
{
    return std::none_of(text.begin(), text.end(), isLeftOut);
}

namespace XMLHelper {

XmlNode FindNodeNameInXMLNode(XmlNode node, const char* name)
{
    return node.find_node([name](XmlNode candidate) { return qstricmp(candidate.name(), name) == 0; });
}

XmlNode AddChildNodeToNode(XmlNode node, const QString& name)
{
    noteDocumentEdit();
    return node.append_child(name.toUtf8().constData());
}

XmlNode AddTextNodeToNode(XmlNode node, const QString& text)
{
    noteDocumentEdit();
    XmlNode child = node.append_child(pugi::node_pcdata);
    child.set_value(storable(text).constData());
    return child;
}

QString GetAttributeValueInXMLNode(XmlNode node, const char* name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

}  // namespace XMLHelper

void Element::set(const char* name, const QString& value) const
{
    noteDocumentEdit();
    pugi::xml_attribute attribute = m_node.attribute(name);
    if (!attribute)
        attribute = node().append_attribute(name);
    attribute.set_value(storable(value).constData());
}

void Element::setText(const QString& text) const
{
    noteDocumentEdit();
    m_node.text().set(storable(text).constData());
}

Element Element::childNamed(const char* name) const
{
    return Element(m_node.find_child([name](XmlNode child) { return qstricmp(child.name(), name) == 0; }));
}

Element Element::container(const char* name) const
{
    const Element child = childNamed(name);
    return child ? child : append(name);
}

int Element::count() const
{
    return static_cast<int>(std::count_if(m_node.begin(), m_node.end(), isElement));
}

int Element::index() const
{
    int index = -1;
    for (XmlNode sibling = m_node; sibling; sibling = sibling.previous_sibling())
        index += isElement(sibling) ? 1 : 0;
    return index;
}

XmlNode Element::childNode(int index) const
{
    for (const XmlNode child : m_node) {
        if (isElement(child) && index >= 0 && index-- == 0)
            return child;
    }
    return {};
}

XmlNode Element::childNodeWith(const char* name, const QString& value) const
{
    return m_node.find_child(
        [&](XmlNode child) { return isElement(child) && sameText(Element(child).attribute(name), value); });
}

}  // namespace lumivesta
