#pragma once

#include "web/exchange.h"

// What the music page and the movies page have in common.
namespace lumivesta {

/// Checks that the page is shared and the caller logged in. False when it has answered with a refusal instead.
[[nodiscard]] bool admitToMedia(Exchange& exchange, bool shared, const char* formAction);

/// Answers with a song's or a movie's file, or with the part of it that the player asks for. A stored location may
/// come from someone else's file, or be a link that anyone has made, so only a regular file of the family's types
/// ("audio" or "video") is sent, judged where the links finally lead, never one of the data folder, which holds the
/// secrets, nor of the recordings folder, and never by another account's link to a file that it may not read; any
/// other is answered as missing. It is judged once it is open, and what is sent is that open file.
void answerMedia(Exchange& exchange, const QString& path, QStringView family);

/// Ends the address of a row's link that opens the player, so that the page scrolls to three rows above it.
QByteArray playerAnchor(int row);

}  // namespace lumivesta
