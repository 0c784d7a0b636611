#pragma once

#include "platform/files.h"
#include <QByteArrayView>

#include <QString>
#include <optional>
#include <utility>

// In a folder that others may write in, a name can lead anywhere by the time it is opened: a link to a file of the
// owner's elsewhere, a FIFO, a device. So each file is made new there, on the folder's descriptor, and then used by
// its own descriptor alone.
namespace lumivesta {

/// A file that this program has just made, open for writing.
class NewFile {
public:
    int descriptor() const { return m_descriptor.number(); }
    /// The name that it was made under, in its folder.
    const QString& name() const { return m_name; }
    /// What it holds now, whatever name it has been given since.
    qint64 size() const;
    /// Why nothing could be written into it, when its disk has not a byte to spare.
    std::optional<QString> whyNoRoom() const;

    /// Writes all the bytes and has them on the disk. The reason when it could not.
    [[nodiscard]] std::optional<QString> write(QByteArrayView bytes) const;

private:
    friend class FolderOfNewFiles;
    NewFile(int descriptor, QString name) : m_descriptor(descriptor), m_name(std::move(name)) {}

    OwnDescriptor m_descriptor;
    QString m_name;
};

/// A folder, open by its descriptor, in which files are made new. A link put in place of the folder after it was
/// opened, or under the name of a file, diverts nothing.
class FolderOfNewFiles {
public:
    /// Names tried for a file: the first, then with "-2" to "-100" before the suffix.
    static constexpr int Names = 100;

    /// Opens the folder, which is made as makeFolderIfMissing() makes one if it is not there.
    /// Nothing when it cannot be opened; `why` then ends a sentence that names the folder, such as "it is a file".
    static std::optional<FolderOfNewFiles> open(const QString& path, QString& why);

    const QString& path() const { return m_path; }

    /// A new, empty file, readable and writable by its owner alone whatever the umask, under the first name that is
    /// free: `stem` + `suffix`, else `stem` + "-2" + `suffix`, and so on. A name that is taken, by a link, a FIFO or
    /// anything else, is left as it is. Nothing when no file could be made, and `why` says why, as open() does.
    std::optional<NewFile> create(const QString& stem, const QString& suffix, QString& why) const;

    /// Makes a file as create() does and writes the bytes into it; one that could not be written whole is removed
    /// again, so that no part of it passes for the whole. The name it is kept under, or nothing and `why`.
    std::optional<QString> keep(const QString& stem, const QString& suffix, QByteArrayView bytes, QString& why) const;

    /// Removes the file from the folder, unless its name has been given to something else since it was made.
    void remove(const NewFile& file) const;

private:
    FolderOfNewFiles(int descriptor, QString path) : m_descriptor(descriptor), m_path(std::move(path)) {}

    /// Why a file cannot be made in the folder, from the error of the attempt.
    QString whyNotMade(int error) const;

    OwnDescriptor m_descriptor;
    QString m_path;
};

}  // namespace lumivesta
