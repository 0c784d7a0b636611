#include "core/document.h"

#include "core/notices.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QXmlStreamReader>

namespace lumivesta {

namespace {

/// pugixml lets some faults pass, and would write them back for other readers to trip over.
bool isWellFormed(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

struct ByteWriter : pugi::xml_writer {
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }

    QByteArray bytes;
};

}  // namespace

Element Document::reset(const char* rootName)
{
    noteDocumentEdit();
    m_xml.reset();
    return Element(m_xml.append_child(rootName));
}

bool Document::parse(const QByteArray& bytes)
{
    pugi::xml_document parsed;
    if (!isWellFormed(bytes) ||
        !parsed.load_buffer(bytes.constData(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
        return false;
    noteDocumentEdit();
    m_xml = std::move(parsed);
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
    writer.bytes = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    m_xml.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.bytes;
}

bool Document::save(const QString& file)
{
    if (writeFileAtomically(file, serialised())) {
        m_failingFiles.remove(file);
        return true;
    }
    if (!m_failingFiles.contains(file)) {
        m_failingFiles.insert(file);
        showMessage("Could not save " + file + ".\nYour changes are kept until Lumivesta quits, and are saved with " +
                    "the next change once the file can be written.");
    }
    return false;
}

UnreadableDocument::UnreadableDocument(const QString& file)
    : std::runtime_error("Lumivesta can not read " + file.toStdString() +
                         ".\nThe file has been left as it is. Repair it or move it away, then start Lumivesta again.")
{
}

}  // namespace lumivesta
