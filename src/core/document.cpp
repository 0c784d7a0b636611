#include "core/document.h"

#include "core/notices.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace lumivesta {

namespace {

/// The text as the stream reader reads the bytes: by the encoding that the declaration names, else by a byte-order
/// mark or the form of the first character, else as UTF-8. Nothing when that encoding is unknown or a byte does not
/// decode: pugixml would read them by rules of its own, and the tree would not hold what the check had read.
std::optional<QString> declaredText(const QByteArray& bytes)
{
    QXmlStreamReader declaration(bytes);
    if (declaration.readNext() != QXmlStreamReader::StartDocument)
        return std::nullopt;
    const QByteArray name = declaration.documentEncoding().toLatin1();
    QStringDecoder decoder =
        name.isEmpty() ? QStringDecoder(QStringDecoder::encodingForData(bytes, u'<').value_or(QStringConverter::Utf8),
                                        QStringConverter::Flag::Stateless)
                       : QStringDecoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    // UTF-16 decodes a lone surrogate as it stands; no other reader would take it.
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            ++at;
        else if (text[at].isSurrogate())
            return std::nullopt;
    }
    return text;
}

/// pugixml lets some faults pass, and would write them back for other readers to trip over. Nor does it read a
/// document type: it would keep "&e;" where the stream reader reads the text of an entity that the type declares, or
/// keeps the reference to one that a file of declarations named by the type may declare (in an attribute, as the same
/// text as "&amp;e;"), and would give no attribute the default that a type declares, nor take the spaces out of one
/// that it declares to hold names.
bool isWellFormed(const QString& text)
{
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::DTD &&
            (!reader.entityDeclarations().isEmpty() || !reader.dtdSystemId().isNull() ||
             reader.text().contains(u"<!ATTLIST")))
            return false;
    }
    return !reader.hasError();
}

bool isText(XmlNode node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

/// Whether the text is white space alone, which a start drops beside elements.
bool isBlank(const char* text)
{
    return text[std::strspn(text, " \t\r\n")] == '\0';
}

/// pugixml keeps a CDATA section apart from the text beside it, and the text on both sides of a comment as two nodes,
/// which a save would write as one: a reader takes them as one text, and so does the tree. Nor does it drop white
/// space beside elements that a reference or a CDATA section wrote, which a start drops once it is saved.
void joinTexts(XmlNode document)
{
    for (XmlNode node = document; node;) {
        for (XmlNode child = node.first_child(); child;) {
            XmlNode end = child.next_sibling();
            if (!isText(child)) {
                child = end;
                continue;
            }
            // Most texts stand alone, and are left as they are.
            const bool alone = child.type() == pugi::node_pcdata && !isText(end);
            std::string joined = alone ? std::string() : child.value();
            for (; isText(end); end = end.next_sibling())
                joined += end.value();
            // An empty CDATA section is no text either: a start would read no node for it once saved.
            const char* text = alone ? child.value() : joined.c_str();
            const bool dropped = !*text || ((child.previous_sibling() || end) && isBlank(text));
            if (alone && !dropped) {
                child = end;
                continue;
            }
            if (!dropped)
                node.insert_child_before(pugi::node_pcdata, child).set_value(joined.c_str());
            while (child != end)
                node.remove_child(std::exchange(child, child.next_sibling()));
        }
        // On to the next element in document order, without a call for each level: a document may nest deeply.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling())
            node = node.parent();
        node = node.next_sibling();
    }
}

/// What a start makes of the bytes.
std::optional<pugi::xml_document> read(const QByteArray& bytes)
{
    const std::optional<QString> text = declaredText(bytes);
    if (!text || !isWellFormed(*text))
        return std::nullopt;
    const QByteArray utf8 = text->toUtf8();
    std::optional<pugi::xml_document> parsed(std::in_place);
    if (!parsed->load_buffer(utf8.constData(), utf8.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                             pugi::encoding_utf8))
        return std::nullopt;
    joinTexts(*parsed);
    return parsed;
}

struct ByteWriter : pugi::xml_writer {
    void write(const void* data, size_t size) override
    {
        // pugixml writes a carriage return in a text as it stands, which every reader takes back as a line feed. In an
        // attribute it writes a reference, and the tree holds no other node that could hold one.
        QByteArrayView rest(static_cast<const char*>(data), static_cast<qsizetype>(size));
        for (qsizetype at; (at = rest.indexOf('\r')) >= 0; rest = rest.sliced(at + 1))
            bytes.append(rest.first(at)).append("&#13;");
        bytes.append(rest);
    }

    QByteArray bytes;
};

constexpr const char* Declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";

/// As the node stands in the document's bytes.
QByteArray printedNode(XmlNode node)
{
    ByteWriter writer;
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.bytes;
}

/// As the element begins in the document's bytes when it has children.
QByteArray startTag(XmlNode element)
{
    pugi::xml_document bare;
    XmlNode copy = bare.append_child(element.name());
    for (const pugi::xml_attribute attribute : element.attributes())
        copy.append_copy(attribute);
    QByteArray tag = printedNode(copy);
    tag.chop(2);
    return tag + '>';
}

QByteArray endTag(XmlNode element)
{
    return "</" + QByteArray(element.name()) + '>';
}

}  // namespace

Element Document::reset(const char* rootName)
{
    noteDocumentEdit();
    m_xml.reset();
    return Element(m_xml.append_child(rootName));
}

bool Document::parse(const QByteArray& bytes)
{
    std::optional<pugi::xml_document> parsed = read(bytes);
    if (!parsed)
        return false;
    noteDocumentEdit();
    m_xml = std::move(*parsed);
    return true;
}

bool Document::open(const QString& file, const char* rootName)
{
    if (!QFileInfo::exists(file))
        return false;
    if (!parse(readFile(file).value_or(QByteArray())) || qstricmp(root().node().name(), rootName) != 0)
        throw UnreadableDocument(file);
    return true;
}

QByteArray Document::serialised() const
{
    ByteWriter writer;
    writer.bytes = Declaration;
    m_xml.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.bytes;
}

std::optional<QByteArray> Document::readableBytes(Unreadable* why) const
{
    const auto refused = [why](Unreadable reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const XmlNode root = m_xml.document_element();
    if (!root.first_child() || root != m_xml.first_child() || root.next_sibling()) {
        QByteArray bytes = serialised();
        if (bytes.size() > LargestReadFile)
            return refused(Unreadable::TooLarge);
        const std::optional<pugi::xml_document> reread = read(bytes);
        if (!reread || qstricmp(reread->document_element().name(), root.name()) != 0)
            return refused(Unreadable::Refused);
        return bytes;
    }

    // The reader reads an element's content the same wherever it stands, so the bytes read when their frame does
    // without the records (the children of the root's children) and each record does on its own. A record that was
    // read unchanged at the last save is not read again: the bench's house takes 0.3 s to read whole.
    QByteArray bytes = Declaration + startTag(root);
    QByteArray frame = bytes;
    QSet<std::size_t> records;
    for (const XmlNode part : root) {
        if (!part.first_child() ||
            !std::all_of(part.begin(), part.end(), [](XmlNode child) { return child.type() == pugi::node_element; })) {
            const QByteArray printed = printedNode(part);
            bytes += printed;
            frame += printed;
            continue;
        }
        const QByteArray start = startTag(part);
        const QByteArray end = endTag(part);
        bytes += start;
        frame += start + end;
        for (const XmlNode record : part) {
            const QByteArray printed = printedNode(record);
            const std::size_t hash = qHash(printed);
            // A start reads no file past that size: a quotation mark is written as six bytes, so an import well below
            // it can grow past it.
            if (bytes.size() + printed.size() > LargestReadFile)
                return refused(Unreadable::TooLarge);
            if (!m_readableRecords.contains(hash) && !read(printed))
                return refused(Unreadable::Refused);
            records.insert(hash);
            bytes += printed;
        }
        bytes += end;
    }
    bytes += endTag(root);
    frame += endTag(root);
    if (bytes.size() > LargestReadFile)
        return refused(Unreadable::TooLarge);
    const std::optional<pugi::xml_document> reread = read(frame);
    if (!reread || qstricmp(reread->document_element().name(), root.name()) != 0)
        return refused(Unreadable::Refused);
    m_readableRecords = std::move(records);
    return bytes;
}

bool Document::save(const QString& file)
{
    Unreadable why{};
    const std::optional<QByteArray> bytes = readableBytes(&why);
    if (bytes && writeFileAtomically(file, *bytes)) {
        m_failures.remove(file);
        return true;
    }
    // Once for each reason: the user should not keep the first when another has taken its place.
    const Failure failure = bytes                         ? Failure::Unwritten
                            : why == Unreadable::TooLarge ? Failure::TooLarge
                                                          : Failure::Refused;
    const auto known = m_failures.constFind(file);
    if (known != m_failures.cend() && *known == failure)
        return false;
    m_failures.insert(file, failure);
    const QString kept = "\nThe file has been left as it was, and your changes are kept until Lumivesta quits.";
    switch (failure) {
    case Failure::Unwritten:
        showMessage("Could not save " + file + ".\nYour changes are kept until Lumivesta quits, and are saved " +
                    "with the next change once the file can be written.");
        break;
    case Failure::TooLarge:
        showMessage("Could not save " + file + ", as it would be larger than " + largestReadText() + "." + kept);
        break;
    case Failure::Refused:
        showMessage("Could not save " + file + ", as Lumivesta could not read it again." + kept);
        break;
    }
    return false;
}

QString largestReadText()
{
    return "the " + QString::number(LargestReadFile >> 20) + " MiB that Lumivesta reads";
}

UnreadableDocument::UnreadableDocument(const QString& file)
    : std::runtime_error("Lumivesta can not read " + file.toStdString() +
                         ".\nThe file has been left as it is. Repair it or move it away, then start Lumivesta again.")
{
}

}  // namespace lumivesta
