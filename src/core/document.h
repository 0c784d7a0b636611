#pragma once

#include "core/xml.h"

#include <QHash>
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
    /// Why a start would not take what a save writes.
    enum class Unreadable { TooLarge, Refused };
    /// What a save writes, unless a start would refuse it: pugixml writes some things that no reader takes. `why`
    /// then says what stood in the way.
    std::optional<QByteArray> readableBytes(Unreadable* why = nullptr) const;

    /// After a failure, or with bytes that a start would refuse, the old file stays, and the user is told why: once
    /// for each reason, until a save to that file succeeds again.
    bool save(const QString& file);

private:
    enum class Failure { Unwritten, TooLarge, Refused };

    pugi::xml_document m_xml;
    QHash<QString, Failure> m_failures;
    // The hashes of the records' bytes that were read back at the last save.
    mutable QSet<std::size_t> m_readableRecords;
};

/// "the 256 MiB that Lumivesta reads", as messages name the most that a start reads.
QString largestReadText();

/// Ends start-up, so that the user's file is never overwritten by an empty document.
class UnreadableDocument : public std::runtime_error {
public:
    explicit UnreadableDocument(const QString& file);
};

}  // namespace lumivesta
