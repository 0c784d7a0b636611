#pragma once

#include <QString>

/// The preference store: one text per key. It opens itself on first use and rewrites its file on every set.
namespace lumivesta::prefs {

/// The data folder, which holds the documents, the web images and the logs.
QString prefsfolder();

/// The path of a file or folder in the data folder.
QString dataPath(const QString& name);

/// The empty text for a key that was never set.
QString getprefsvalue(const char* key);
void setprefsvalue(const char* key, const QString& value);

/// The leading number of the key's text.
double number(const char* key);

/// False when the file could not be read: every key is then empty, the passwords included, and no set has any effect.
bool isReadable();

}  // namespace lumivesta::prefs
