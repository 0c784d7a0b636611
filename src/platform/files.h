#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace lumivesta {

/// A descriptor that is closed with its owner; -1 for none.
class OwnDescriptor {
public:
    explicit OwnDescriptor(int number = -1) : m_number(number) {}
    OwnDescriptor(OwnDescriptor&& other) noexcept : m_number(std::exchange(other.m_number, -1)) {}
    OwnDescriptor& operator=(OwnDescriptor&& other) noexcept
    {
        OwnDescriptor old(std::exchange(m_number, std::exchange(other.m_number, -1)));
        return *this;
    }
    ~OwnDescriptor();

    int number() const { return m_number; }
    /// Hands the descriptor over, which it then no longer closes.
    int release() { return std::exchange(m_number, -1); }

private:
    int m_number;
};

/// The most that readFile() reads: some files of the system look like any other but never end (/proc/self/pagemap).
constexpr qint64 LargestReadFile = qint64{256} << 20;

/// The bytes of a regular file, opened as the system opens it (see ReadOnlyFile::openForTheProgram); nothing for any
/// other kind, since a FIFO would block, nor for one that cannot be read, nor for one past LargestReadFile.
std::optional<QByteArray> readFile(const QString& path);

/// The user's own group counts as his only where no other account holds it, which is asked of every account as a login
/// would reckon its groups, on the main loop. Past so many accounts besides root and the user, or so many groups,
/// which each question reads again, that would hold the loop too long: the group then counts as the household's.
constexpr int MostAccountsAsked = 100;
constexpr int MostGroupsRead = 1000;

/// A regular file open for reading, judged by what was opened rather than by its name: whoever can write its folder
/// could otherwise swap in a link, a folder or a FIFO between a look at the name and the open.
class ReadOnlyFile {
public:
    enum class Links { Follow, Refuse };

    /// For what the program keeps and the files that its user picks: the name leads where the system takes it, links
    /// followed whoever made them, as the user may have moved his home or his music onto another disk.
    /// Nothing when the name leads to no regular file, or to one that lies deeper than the system can name; a device
    /// is not even opened to be read, since some act on an open. It never waits, neither for a FIFO nor for another
    /// program that holds a lease on the file.
    /// @throws std::system_error when the name leads to a regular file that cannot be opened.
    static std::optional<ReadOnlyFile> openForTheProgram(const QString& path);

    /// For what the remote sends to phones, which must be nothing that whoever could have put it there may not read.
    /// The name is resolved a step at a time, each step taken from the folder that the step before opened, so what
    /// is judged is what is opened. Nothing, as for openForTheProgram(), and also:
    /// - where an account other than root and this program's user may write a folder on the way (its owner, its
    ///   group where the group may write and holds such an account, everyone where everyone may), and that account
    ///   could not read the file by its modes, or search a folder below that one on the way to it (".." included): he
    ///   could have renamed or moved it there, or a folder that holds it. Into
    ///   a sticky folder he can move a file under a new name or over his own, but a folder only if he may write that
    ///   folder itself, which counts as the walk goes on through it;
    /// - where another account made a link on the way, and could not read the file itself through folders that it
    ///   could search: it could otherwise point the program at the user's private files;
    /// - under an access list where one of these accounts counts, since a list can take rights away that the modes
    ///   show, and give rights to write that they do not;
    /// - where the name takes more than 1,024 steps, links included, which no real one does: each is a few calls.
    static std::optional<ReadOnlyFile> openForTheRemote(const QString& path, Links links);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ~ReadOnlyFile();

    int descriptor() const { return m_descriptor; }
    /// As it was when the file was opened.
    qint64 size() const { return m_size; }
    /// Where the file lies, every link resolved, as the system names what is open.
    const QString& path() const { return m_path; }

    /// Whether the file lay inside the folder, at any depth, when it was opened for the remote. The folders are
    /// compared as the system knows them, not by name, so another spelling of the folder, a link to it or a second
    /// mount of it makes no difference; a folder that is not there holds nothing.
    bool liesIn(const QString& folder) const;

    /// Whether a byte can be read there now: a file can shrink, or fail, while it is read.
    bool hasByteAt(qint64 offset) const;

private:
    struct FolderId {
        dev_t device;
        ino_t inode;
        bool operator==(const FolderId&) const = default;
    };

    explicit ReadOnlyFile(int descriptor) : m_descriptor(descriptor) {}

    /// Opens to be read what a descriptor of the path leads to, and its status as opened.
    static std::optional<ReadOnlyFile> reopened(const OwnDescriptor& found, const QByteArray& name,
                                                struct stat& status);

    int m_descriptor;
    qint64 m_size = 0;
    QString m_path;
    // The folder that holds the file, then the one that holds that, up to the root.
    std::vector<FolderId> m_folders;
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
