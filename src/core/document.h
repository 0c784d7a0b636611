#pragma once

#include "core/xml.h"

#include <QSet>
#include <optional>
#include <stdexcept>

namespace lumivesta {

/// An XML document that is kept in memory and written whole.
class Document {
public:
    Element root() const { return Element(m_xml.document_element()); }
    const pugi::xml_document& xml() const { return m_xml; }

    /// Starts afresh with an empty root element.
    Element reset(const char* rootName);

    /// Replaces the content with that of well-formed XML; after a refusal the content is as it was.
    [[nodiscard]] bool parse(const QByteArray& bytes);

    /// Loads the file if it exists, and says whether it did.
    /// @throws UnreadableDocument when the file is not well-formed XML with that root.
    bool open(const QString& file, const char* rootName);

    QByteArray serialised() const;
    /// What a save writes, unless a start would refuse it: pugixml writes some things that no reader takes.
    std::optional<QByteArray> readableBytes() const;

    /// After a failure, or with bytes that a start would refuse, the old file stays, and the user is told once until a
    /// save to that file succeeds again.
    bool save(const QString& file);

private:
    pugi::xml_document m_xml;
    QSet<QString> m_failingFiles;
    // The hashes of the records' bytes that were read back at the last save.
    mutable QSet<std::size_t> m_readableRecords;
};

/// Ends start-up, so that the user's file is never overwritten by an empty document.
class UnreadableDocument : public std::runtime_error {
public:
    explicit UnreadableDocument(const QString& file);
};

}  // namespace lumivesta
