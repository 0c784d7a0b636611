#pragma once

#include "web/exchange.h"

#include <optional>

class QFileInfo;

namespace lumivesta {

/// The first range of a `Range` header; nothing when it does not lie within a file of that size.
std::optional<ByteRange> requestedRange(const QByteArray& header, qint64 filesize);

/// Answers with the file, or with the part of it that the request asks for.
void answerFile(Exchange& exchange, const QFileInfo& file);

/// Answers if the request names a file of the "www" folder that the caller may see, and says whether it did.
bool answerWebFile(Exchange& exchange);

}  // namespace lumivesta
