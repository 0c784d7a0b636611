#include "platform/files.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace lumivesta {

std::optional<QByteArray> readFile(const QString& path)
{
    std::optional<ReadOnlyFile> opened;
    try {
        opened = ReadOnlyFile::openForTheProgram(path);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    QFile file;
    if (!opened || !file.open(opened->descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return std::nullopt;
    constexpr qint64 Chunk = 1 << 20;
    QByteArray bytes;
    bytes.reserve(std::min(opened->size(), LargestReadFile) + Chunk);
    while (bytes.size() <= LargestReadFile) {
        const qsizetype before = bytes.size();
        bytes.resize(before + Chunk);
        const qint64 got = file.read(bytes.data() + before, Chunk);
        if (got < 0)
            return std::nullopt;
        bytes.resize(before + got);
        if (got == 0)
            return bytes;
    }
    return std::nullopt;
}

OwnDescriptor::~OwnDescriptor()
{
    if (m_number >= 0)
        close(m_number);
}

namespace {

/// As many links as the system follows on one name.
constexpr int MostLinks = 40;
/// Far more steps than any real name takes, and far fewer than 40 links of names such as "d/../d/../..." would: each
/// step is a few calls on the main loop.
constexpr int MostSteps = 1024;

/// Whether a failure says that the name leads nowhere, rather than that the program could not look.
bool leadsNowhere(int error)
{
    return error != EMFILE && error != ENFILE && error != ENOMEM;
}

/// Whether the file or folder has an access list beside its mode, which can give an account rights that the mode does
/// not, or take some away; a failure to tell counts as one.
bool hasAccessList(int descriptor)
{
    const QByteArray name = "/proc/self/fd/" + QByteArray::number(descriptor);
    return getxattr(name.constData(), "system.posix_acl_access", nullptr, 0) >= 0 ||
           (errno != ENODATA && errno != ENOTSUP);
}

bool isOurs(uid_t account)
{
    return account == 0 || account == geteuid();
}

/// The groups that a login gives the account of that name, its own included, as the system reckons them: every list of
/// groups that it reads, in the way that it reads them, and every record of membership that it keeps elsewhere.
/// Nothing where it cannot tell.
std::optional<std::vector<gid_t>> loginGroupsOf(const char* name, gid_t own)
{
    std::vector<gid_t> groups(32);
    for (;;) {
        int count = static_cast<int>(groups.size());
        if (getgrouplist(name, own, groups.data(), &count) >= 0) {
            // Past the count, the places left would read as root's group.
            groups.resize(count);
            return groups;
        }
        // A buffer too small is told how many it needs; any other failure leaves the count as it was.
        if (count <= std::ssize(groups))
            return std::nullopt;
        groups.resize(count);
    }
}

/// The groups of an account, its own included; none for an account that the system does not know or cannot tell.
std::vector<gid_t> groupsOf(uid_t account)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(account, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < 1 << 20)
        buffer.resize(buffer.size() * 2);
    if (found == nullptr)
        return {};
    return loginGroupsOf(found->pw_name, found->pw_gid).value_or(std::vector<gid_t>{});
}

/// Whether the mode gives the account the right: by the owner's bits, the group's or the others', as the system
/// chooses them.
bool grants(const struct stat& status, uid_t account, const std::vector<gid_t>& groups, mode_t ownersRight)
{
    const bool inGroup = std::ranges::find(groups, status.st_gid) != groups.end();
    const mode_t right = status.st_uid == account ? ownersRight : inGroup ? ownersRight >> 3 : ownersRight >> 6;
    return (status.st_mode & right) != 0;
}

/// Whether an account other than root and this program's user may hold the group: one that an entry of that number
/// names, or one to which a login would give it. That is asked of the system for each account, as a login asks it,
/// since a login sees more than a walk of the entries shows: a line that the list of groups comments out, records of
/// membership kept beside the lists. Lists that cannot be read to their end, a group that they do not know, a name
/// that no account has and an account that cannot be asked may hold anyone, and so may lists too long to ask each
/// account of on the main loop.
bool hasOthersIn(gid_t group)
{
    std::vector<char> buffer(16384);
    // Grows the buffer for an entry that does not fit, which is then read again.
    const auto next = [&](auto read, auto& entry, auto*& found) {
        int error = 0;
        while ((error = read(&entry, buffer.data(), buffer.size(), &found)) == ERANGE && buffer.size() < 1 << 20)
            buffer.resize(buffer.size() * 2);
        return error == 0 && found != nullptr ? 0 : error == 0 ? ENOENT : error;
    };

    std::set<QByteArray> members;
    bool known = false;
    struct group entry {};
    struct group* found = nullptr;
    setgrent();
    int error = 0;
    // Past so many, each account asked would read too many of them again on the main loop.
    for (int read = 0; read <= MostGroupsRead && (error = next(getgrent_r, entry, found)) == 0; ++read) {
        if (found->gr_gid != group)
            continue;
        known = true;
        for (char** name = found->gr_mem; *name != nullptr; ++name)
            members.insert(*name);
    }
    endgrent();
    if (error != ENOENT || !known)
        return true;

    // A name stands for every account that the list has under it; a name that it does not have, for anyone.
    std::set<QByteArray> unknown = members;
    std::set<std::pair<QByteArray, gid_t>> toAsk;
    bool others = false;
    bool sawRoot = false;
    passwd account{};
    passwd* listed = nullptr;
    setpwent();
    while (!others && (error = next(getpwent_r, account, listed)) == 0) {
        const QByteArray name = listed->pw_name;
        unknown.erase(name);
        sawRoot = sawRoot || listed->pw_uid == 0;
        if (isOurs(listed->pw_uid))
            continue;
        toAsk.emplace(name, listed->pw_gid);
        // Past so many, asking each would hold the main loop.
        others = members.contains(name) || listed->pw_gid == group || std::ssize(toAsk) > MostAccountsAsked;
    }
    endpwent();
    // A list that was not read whole, or that lacks root, may hold anyone.
    if (others || error != ENOENT || !sawRoot || !unknown.empty())
        return true;
    return std::ranges::any_of(toAsk, [&](const auto& asked) {
        const std::optional<std::vector<gid_t>> groups = loginGroupsOf(asked.first.constData(), asked.second);
        return !groups || std::ranges::find(*groups, group) != groups->end();
    });
}

/// The accounts, but for root and this program's user, that could have put a name where a walk found it: those that
/// may write a folder on the way, who could have moved anything that they may move into it, or moved the folder.
class Putters {
public:
    /// Those that could have put the entry into the folder.
    void addThoseOf(int folder, const struct stat& status, const struct stat& entry)
    {
        addAccount(status.st_uid);
        // In a sticky folder only the owner of an entry, or of the folder, may move it away or over another, and a
        // folder comes in under a new name only from someone who may write that folder itself: both count as the walk
        // goes on through it. A file anyone who may write there can move in.
        if ((status.st_mode & S_ISVTX) && S_ISDIR(entry.st_mode))
            return;
        // A list can let accounts write that the group's bits, which are then its mask, do not name.
        const bool listed = !(status.st_mode & S_IWOTH) && (status.st_mode & S_IWGRP) && hasAccessList(folder);
        if ((status.st_mode & S_IWOTH) || listed)
            m_everyone = true;
        // The user's own group counts as his where nobody else is in it. Any other group counts, even one that the
        // lists show empty: a member can hold a group that they do not name, as one removed from it does for as long
        // as the session that he started before goes on.
        else if ((status.st_mode & S_IWGRP) && status.st_gid == getegid())
            m_ourGroupMayWrite = true;
        else if (status.st_mode & S_IWGRP)
            addGroup(status.st_gid);
    }

    bool none() const
    {
        return !m_everyone && m_groups.empty() && m_accounts.empty() && !(m_ourGroupMayWrite && othersInOurGroup());
    }

    /// Whether each of them may read the file by its mode.
    bool mayRead(const struct stat& file) const { return mayUse(file, S_IRUSR); }

    /// Whether each of them may search the folder by its mode, and so reach what lies in it: whoever could have put a
    /// folder of the user's in the place of another could not read what lies in it, if he may not search it. An access
    /// list can take that right away.
    bool maySearch(int descriptor, const struct stat& folder) const
    {
        return mayUse(folder, S_IXUSR) && (!hasAccessList(descriptor) || none());
    }

    /// Whether an access list on the open file may give one of them more than its mode says.
    bool mayBeListed(int descriptor) const { return hasAccessList(descriptor) && !none(); }

private:
    /// The right as the owner's bit; the group's and the others' are taken from it.
    bool mayUse(const struct stat& item, mode_t ownersRight) const
    {
        const mode_t mode = item.st_mode;
        const bool byGroup = mode & (ownersRight >> 3);
        if (byGroup && (mode & (ownersRight >> 6)))
            return true;
        const auto groupMay = [&](gid_t group) { return item.st_gid == group && byGroup; };
        if (m_everyone || !std::ranges::all_of(m_groups, groupMay) ||
            !std::ranges::all_of(m_accounts, [&](uid_t account) {
                return item.st_uid == account || grants(item, account, groupsOf(account), ownersRight);
            }))
            return false;
        // Asking whether anyone else holds the user's own group costs a question for each account: only where the
        // answer decides, as it does for a file that the group may not read.
        return !m_ourGroupMayWrite || groupMay(getegid()) || !othersInOurGroup();
    }

    /// Looked up at most once for each name that is walked, and kept no longer: right after an administrator has added
    /// a member, that member may rename a file into such a folder, and not every list of accounts is a file whose time
    /// would tell that it changed. Only the main loop walks names, so no other thread moves the lists' positions.
    bool othersInOurGroup() const
    {
        if (!m_othersInOurGroup)
            m_othersInOurGroup = hasOthersIn(getegid());
        return *m_othersInOurGroup;
    }

    void addAccount(uid_t account)
    {
        if (!isOurs(account) && std::ranges::find(m_accounts, account) == m_accounts.end())
            m_accounts.push_back(account);
    }
    void addGroup(gid_t group)
    {
        if (std::ranges::find(m_groups, group) == m_groups.end())
            m_groups.push_back(group);
    }

    bool m_everyone = false;
    bool m_ourGroupMayWrite = false;
    mutable std::optional<bool> m_othersInOurGroup;
    std::vector<gid_t> m_groups;
    std::vector<uid_t> m_accounts;
};

/// Where a name leads, opened as a path only: neither a device nor a FIFO acts on that.
struct Resolved {
    OwnDescriptor file;
    struct stat status {};
    OwnDescriptor folder;           // that holds it, once a step has been taken
    std::vector<uid_t> linkMakers;  // of the links on the way, but for root and this program's user
    Putters putters;
};

/// Resolves the name as the system would, but a step at a time, each from the folder that the step before opened,
/// so that nothing can be swapped in between a link's judging and the rest of the way. Nothing, with errno set, when
/// it leads nowhere.
std::optional<Resolved> resolve(const QByteArray& name, bool followLast)
{
    if (name.isEmpty() || name.contains('\0')) {
        errno = ENOENT;
        return std::nullopt;
    }
    Resolved at;
    std::deque<QByteArray> steps;
    // Puts a path's steps before those still to go; an absolute one starts from the root again.
    const auto take = [&](const QByteArray& path) {
        if (path.startsWith('/') || at.file.number() < 0) {
            at.file = OwnDescriptor(::open(path.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
            at.folder = OwnDescriptor();
            if (at.file.number() < 0 || fstat(at.file.number(), &at.status) != 0)
                return false;
        }
        const QByteArrayList parts = path.split('/');
        steps.insert(steps.begin(), parts.begin(), parts.end());
        return true;
    };
    if (!take(name))
        return std::nullopt;
    for (int links = 0, taken = 0; !steps.empty();) {
        const QByteArray step = steps.front();
        steps.pop_front();
        if (++taken > MostSteps) {
            errno = ELOOP;
            return std::nullopt;
        }
        if (step.isEmpty() || step == ".") {
            if (S_ISDIR(at.status.st_mode))
                continue;
            errno = ENOTDIR;
            return std::nullopt;
        }
        OwnDescriptor next(openat(at.file.number(), step.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (next.number() < 0 || fstat(next.number(), &status) != 0)
            return std::nullopt;
        // Those that could have put the folder where it is reach what lies in it, ".." included, only if they may
        // search it. Those that may write it may search it, or could put nothing there.
        if (!at.putters.maySearch(at.file.number(), at.status)) {
            errno = EACCES;
            return std::nullopt;
        }
        // Where a folder lies is up to those that could move it, who count where the walk came down into it.
        if (step != "..")
            at.putters.addThoseOf(at.file.number(), at.status, status);
        if (S_ISLNK(status.st_mode)) {
            if (!followLast && steps.empty()) {
                errno = ELOOP;
                return std::nullopt;
            }
            std::array<char, PATH_MAX> target{};
            const ssize_t length = readlinkat(next.number(), "", target.data(), target.size());
            if (length <= 0 || length == std::ssize(target) || ++links > MostLinks) {
                errno = length < 0 ? errno : length == 0 ? ENOENT : links > MostLinks ? ELOOP : ENAMETOOLONG;
                return std::nullopt;
            }
            if (!isOurs(status.st_uid))
                at.linkMakers.push_back(status.st_uid);
            if (!take(QByteArray(target.data(), length)))
                return std::nullopt;
            continue;
        }
        at.folder = std::move(at.file);
        at.file = std::move(next);
        at.status = status;
    }
    return at;
}

/// The folders from this one up to the root, as the system knows them; and, when asked, whether any of them has an
/// access list.
std::optional<std::vector<struct stat>> foldersUpFrom(OwnDescriptor folder, bool* listed = nullptr)
{
    std::vector<struct stat> folders;
    // Deeper than any name that the system resolves.
    for (int depth = 0; depth < PATH_MAX && folder.number() >= 0; ++depth) {
        struct stat status {};
        if (fstat(folder.number(), &status) != 0)
            return std::nullopt;
        // The root is its own parent.
        if (!folders.empty() && folders.back().st_dev == status.st_dev && folders.back().st_ino == status.st_ino)
            return folders;
        folders.push_back(status);
        if (listed && !*listed)
            *listed = hasAccessList(folder.number());
        folder = OwnDescriptor(openat(folder.number(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return std::nullopt;
}

/// Whether each account could read the file itself: search every folder above it, and read it.
bool everyMayRead(const std::vector<uid_t>& accounts, const struct stat& file, const std::vector<struct stat>& folders)
{
    return std::ranges::all_of(accounts, [&](uid_t account) {
        const std::vector<gid_t> groups = groupsOf(account);
        return grants(file, account, groups, S_IRUSR) && std::ranges::all_of(folders, [&](const struct stat& folder) {
                   return grants(folder, account, groups, S_IXUSR);
               });
    });
}

[[noreturn]] void fail(int error, const QByteArray& name)
{
    throw std::system_error(error, std::generic_category(), name.toStdString());
}

}  // namespace

std::optional<ReadOnlyFile> ReadOnlyFile::reopened(const OwnDescriptor& found, const QByteArray& name,
                                                   struct stat& status)
{
    // Opened again from what was found, so it is the same file.
    const QByteArray foundName = "/proc/self/fd/" + QByteArray::number(found.number());
    ReadOnlyFile file(::open(foundName.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.m_descriptor < 0)
        fail(errno, name);
    if (fstat(file.m_descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    file.m_size = status.st_size;

    std::array<char, PATH_MAX> resolvedPath{};
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(file.m_descriptor);
    const ssize_t length = readlink(link, resolvedPath.data(), resolvedPath.size());
    if (length <= 0 || length == std::ssize(resolvedPath)) {
        // The system gives no name to a file that lies deeper than a name reaches, as one that a member's links
        // lead to can: what cannot be told counts as none.
        const int error = length < 0 ? errno : ENAMETOOLONG;
        if (leadsNowhere(error))
            return std::nullopt;
        fail(error, link);
    }
    file.m_path = QFile::decodeName(QByteArray(resolvedPath.data(), length));
    return file;
}

std::optional<ReadOnlyFile> ReadOnlyFile::openForTheProgram(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || name.contains('\0'))
        return std::nullopt;
    const OwnDescriptor found(::open(name.constData(), O_PATH | O_CLOEXEC));
    struct stat status {};
    if (found.number() < 0 || fstat(found.number(), &status) != 0) {
        if (!leadsNowhere(errno))
            fail(errno, name);
        return std::nullopt;
    }
    // Not even opened to be read unless it is a regular file, since some devices act on an open.
    if (!S_ISREG(status.st_mode))
        return std::nullopt;
    return reopened(found, name, status);
}

std::optional<ReadOnlyFile> ReadOnlyFile::openForTheRemote(const QString& path, Links links)
{
    const QByteArray name = QFile::encodeName(path);
    std::optional<Resolved> resolved = resolve(name, links == Links::Follow);
    if (!resolved && !leadsNowhere(errno))
        fail(errno, name);
    if (!resolved || !S_ISREG(resolved->status.st_mode))
        return std::nullopt;
    // An access list can take from another account what the modes give it: his link leads to nothing under one.
    const bool byAnother = !resolved->linkMakers.empty();
    bool listed = byAnother && hasAccessList(resolved->file.number());
    const std::optional<std::vector<struct stat>> folders =
        foldersUpFrom(std::move(resolved->folder), byAnother ? &listed : nullptr);
    if (!folders && !leadsNowhere(errno))
        fail(errno, name);
    if (!folders || listed || !everyMayRead(resolved->linkMakers, resolved->status, *folders))
        return std::nullopt;

    struct stat status {};
    std::optional<ReadOnlyFile> file = reopened(resolved->file, name, status);
    // Judged by the descriptor that is read.
    const Putters& putters = resolved->putters;
    if (!file || !putters.mayRead(status) || putters.mayBeListed(file->m_descriptor))
        return std::nullopt;
    for (const struct stat& folder : *folders)
        file->m_folders.push_back({folder.st_dev, folder.st_ino});
    return file;
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_size(other.m_size), m_path(std::move(other.m_path)),
      m_folders(std::move(other.m_folders))
{
}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept
{
    std::swap(m_descriptor, other.m_descriptor);
    std::swap(m_size, other.m_size);
    std::swap(m_path, other.m_path);
    std::swap(m_folders, other.m_folders);
    return *this;
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

bool ReadOnlyFile::liesIn(const QString& folder) const
{
    struct stat status {};
    return stat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           std::ranges::find(m_folders, FolderId{status.st_dev, status.st_ino}) != m_folders.end();
}

bool ReadOnlyFile::hasByteAt(qint64 offset) const
{
    char byte = 0;
    return pread(m_descriptor, &byte, 1, offset) == 1;
}

bool writeFileAtomically(const QString& path, QByteArrayView bytes)
{
    QSaveFile file(path);
    // Unbuffered, because commit() overlooks a failure of its own flush and would put a short file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
}

bool makeFolderIfMissing(const QString& path)
{
    // Made closed, so that nobody can get in before it is; the folders above are left to the umask.
    const QString folder = QDir::cleanPath(path);
    if (!QDir().mkpath(QFileInfo(folder).path()))
        return false;
    const QByteArray name = QFile::encodeName(folder);
    if (mkdir(name.constData(), S_IRWXU) == 0) {
        // A umask may have taken some of the owner's own rights. They are given back on the folder that was just
        // made, never on a link put in its place, and the setgid bit that a shared folder above passes on stays.
        const int made = open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status {};
        if (made >= 0 && fstat(made, &status) == 0 && (status.st_mode & ACCESSPERMS) != S_IRWXU)
            fchmod(made, (status.st_mode & ALLPERMS & ~ACCESSPERMS) | S_IRWXU);
        if (made >= 0)
            close(made);
    }
    return QFileInfo(folder).isDir();
}

bool makePrivateFolder(const QString& path)
{
    return makeFolderIfMissing(path) &&
           QFile::setPermissions(QDir::cleanPath(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString installedPath(const QString& fromProgramFolder)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + '/' + fromProgramFolder);
}

QString resourceFolder()
{
    return installedPath("../Resources");
}

void revealInFileManager(const QString& path)
{
    auto call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                               "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), qApp);
    const auto finish = [watcher, path] {
        if (watcher->isError())
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
        watcher->deleteLater();
    };
    // Without a session bus the call is over before it starts, and no signal follows.
    if (watcher->isFinished())
        finish();
    else
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, finish);
}

FolderLock::FolderLock(const QString& folder)
    : m_descriptor(open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      m_heldByAnother(m_descriptor >= 0 && flock(m_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
{
}

FolderLock::~FolderLock()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

}  // namespace lumivesta
