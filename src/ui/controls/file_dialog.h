#pragma once

#include <QFileDialog>

namespace lumivesta {

/// A dialog over the computer's files that types each file by its name alone, so that it never reads a file on the
/// main loop: Qt's own typing and the desktop's dialog read a file's start where its name is not enough, and one
/// such as /proc/kmsg, or any file of a network mount that hangs, would stop the window, the remote and the cameras'
/// triggers for good. Its columns start as wide as their texts and the user may drag every border; it starts the same
/// whatever the last dialog was left as, and leaves other programs' dialogs as they were. It deletes itself when it
/// closes.
QFileDialog* makeFileDialog(QWidget* parent, const char* name, const QString& title);

}  // namespace lumivesta
