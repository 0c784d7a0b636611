#pragma once

#include "web/exchange.h"

#include <optional>

namespace lumivesta {

/// The first range of a `Range` header; nothing when it does not lie within a file of that size.
std::optional<ByteRange> requestedRange(const QByteArray& header, qint64 filesize);

/// Answers with the file, or with the part of it that the request asks for. That open file is what is sent.
void answerFile(Exchange& exchange, ReadOnlyFile file);

/// Answers if the request names a file of the "www" folder that the caller may see, and says whether it did.
bool answerWebFile(Exchange& exchange);

}  // namespace lumivesta
