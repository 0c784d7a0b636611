#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace lumivesta {

/// The bytes of a regular file, judged by what was opened (see ReadOnlyFile); nothing for any other kind, since a FIFO
/// would block, nor for one that cannot be read.
std::optional<QByteArray> readFile(const QString& path);

/// A regular file open for reading, judged by what was opened rather than by its name: whoever can write its folder
/// could otherwise swap in a link, a folder or a FIFO between a look at the name and the open.
class ReadOnlyFile {
public:
    enum class Links { Follow, Refuse };

    /// Nothing when the name leads to no regular file. It never waits, neither for a FIFO nor for another program
    /// that holds a lease on the file.
    /// @throws std::system_error when the name leads to a regular file that cannot be opened.
    static std::optional<ReadOnlyFile> open(const QString& path, Links links);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ~ReadOnlyFile();

    int descriptor() const { return m_descriptor; }
    /// As it was when the file was opened.
    qint64 size() const { return m_size; }
    /// Where the file lies, every link resolved, as the system names what is open.
    const QString& path() const { return m_path; }

    /// Whether a byte can be read there now: a file can shrink, or fail, while it is read.
    bool hasByteAt(qint64 offset) const;

private:
    explicit ReadOnlyFile(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor;
    qint64 m_size = 0;
    QString m_path;
};

/// Replaces the file in one step, readable by its owner alone. After a failure the old file is as it was.
[[nodiscard]] bool writeFileAtomically(const QString& path, QByteArrayView bytes);

/// Creates the folder if needed, closed to other users whatever the umask; a folder that is there keeps its mode,
/// owner and group, as the user or the household may have chosen them. The folders above it follow the umask.
/// Whether the folder is there.
bool makeFolderIfMissing(const QString& path);

/// Creates the folder if needed and closes it to other users, whatever the umask. For the program's own folders.
bool makePrivateFolder(const QString& path);

/// A part of the installation, as a path from the folder of the executable, which also holds the https helper, and
/// lies beside "lib" and "Resources".
QString installedPath(const QString& fromProgramFolder);

/// The folder "Resources" beside the one that holds the executable.
QString resourceFolder();

/// Opens the file manager with the item selected.
void revealInFileManager(const QString& path);

/// Marks a folder as taken by this process. The system lifts the mark however the process ends.
class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    Q_DISABLE_COPY_MOVE(FolderLock)

    bool heldByAnother() const { return m_heldByAnother; }

private:
    int m_descriptor;
    bool m_heldByAnother;
};

}  // namespace lumivesta
