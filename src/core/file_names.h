#pragma once

#include <QString>

/// Whether a document can keep the path of a file that the user adds, so that it still leads to that file.
namespace lumivesta {

enum class PathHeld {
    /// As an attribute's text, which carries no control character.
    AsText,
    /// Encoded, so that any character is kept.
    Encoded,
};

/// False for a name that held a byte which is no character: the system's name was read with U+FFFD in its place, so
/// the path leads nowhere. Also false for a character that the text would leave out.
bool canKeepPath(const QString& path, PathHeld held);

/// Tells the user in one line which file was not added, and what helps.
void refusePath(const QString& path);

}  // namespace lumivesta
