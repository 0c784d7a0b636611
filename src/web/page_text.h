#pragma once

#include <QByteArray>
#include <QString>
#include <concepts>

namespace lumivesta {

/// Collects a page's text. Literals and byte arrays are markup; a QString is plain text and is escaped.
class MemBlockString {
public:
    template <typename... Pieces>
    void appendString(const Pieces&... pieces)
    {
        (append(pieces), ...);
    }

    const QByteArray& getString() const { return m_bytes; }

private:
    void append(QByteArrayView markup) { m_bytes.append(markup); }
    void append(const std::same_as<QString> auto& text) { m_bytes.append(text.toHtmlEscaped().toUtf8()); }
    void append(std::integral auto number) { m_bytes.append(QByteArray::number(number)); }
    void append(char character) { m_bytes.append(character); }

    QByteArray m_bytes;
};

/// The pieces joined as a page would join them.
template <typename... Pieces>
QByteArray markup(const Pieces&... pieces)
{
    MemBlockString text;
    text.appendString(pieces...);
    return text.getString();
}

/// A text as the value of a parameter in a link.
inline QByteArray linkValue(const QString& text)
{
    return text.toUtf8().toPercentEncoding();
}

}  // namespace lumivesta
