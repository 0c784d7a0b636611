#pragma once

#include <QByteArray>

namespace lumivesta {

/// What each target defines. It runs inside the whole program, on a temporary home folder.
void fuzz(const QByteArray& input);

/// Aborts unless the lights document could be saved and loaded again.
void requireLoadableLights();

}  // namespace lumivesta
