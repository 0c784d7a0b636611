#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <charconv>
#include <concepts>
#include <limits>
#include <string>

namespace lumivesta {

/// Collects a page's text. Literals and byte arrays are markup; a QString is plain text and is escaped.
class MemBlockString {
public:
    template <typename... Pieces>
    void appendString(const Pieces&... pieces)
    {
        (append(pieces), ...);
    }

    QByteArray getString() const { return QByteArray(m_bytes.data(), static_cast<qsizetype>(m_bytes.size())); }

private:
    // A page of 100 settings is some ten thousand pieces, so each must cost no more than copying its bytes.
    void append(QByteArrayView markup) { m_bytes.append(markup.data(), static_cast<std::size_t>(markup.size())); }
    void append(const std::same_as<QString> auto& text) { append(text.toHtmlEscaped().toUtf8()); }
    void append(std::integral auto number)
    {
        std::array<char, std::numeric_limits<decltype(number)>::digits10 + 3> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        m_bytes.append(digits.data(), end);
    }
    void append(char character) { m_bytes.push_back(character); }

    std::string m_bytes;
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
