#include "platform/files.h"
#include "support/basics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <grp.h>
#include <pwd.h>
#include <set>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>

namespace lumivesta {

namespace {

/// A group of the system's that the lists show empty: nobody is named in it or has it as his own.
gid_t anEmptyGroup()
{
    std::set<gid_t> own{getegid()};
    setpwent();
    while (const passwd* account = getpwent())
        own.insert(account->pw_gid);
    endpwent();
    std::optional<gid_t> found;
    setgrent();
    while (const group* entry = getgrent()) {
        if (!found && *entry->gr_mem == nullptr && !own.contains(entry->gr_gid))
            found = entry->gr_gid;
    }
    endgrent();
    EXPECT_TRUE(found);
    return found.value_or(0);
}

/// Whether the call returns long before a wait for a FIFO or a lease would end (45 s, the system's time for a lease's
/// holder to let go); if it does not, the release lets it go, so that a test fails rather than waits.
bool returnsAtOnce(const std::function<void()>& call, const std::function<void()>& release)
{
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(20s) == std::future_status::ready)
        return true;
    release();
    done.wait();
    return false;
}

/// Tells whether something opens a file, as the system reports an open; looking up its name opens nothing.
class OpenWatch {
public:
    explicit OpenWatch(const QString& path) : m_events(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(m_events.number(), QFile::encodeName(path).constData(), IN_OPEN), 0)
            << path.toStdString();
    }

    bool sawAnOpen() const
    {
        std::array<char, 4096> events{};
        return read(m_events.number(), events.data(), events.size()) > 0;
    }

private:
    OwnDescriptor m_events;
};

/// A list of the system's (of groups, of accounts) replaced, for as long as it lives, by one that the test writes.
class AccountList {
public:
    explicit AccountList(const char* system)
        : m_system(system), m_copy(QDir::home().filePath(QFileInfo(system).fileName() + ".list"))
    {
        m_lines = fileBytes(m_system).split('\n');
        putFile(m_copy, fileBytes(m_system));
        EXPECT_EQ(mount(QFile::encodeName(m_copy).constData(), system, nullptr, MS_BIND, nullptr), 0) << system;
    }
    ~AccountList() { umount2(m_system, MNT_DETACH); }
    Q_DISABLE_COPY_MOVE(AccountList)

    /// The system's lines but for those that the filter drops, then the added ones, written over the list in place.
    void write(const std::function<bool(const QByteArray&)>& keep, const QByteArray& added) const
    {
        QByteArray lines;
        for (const QByteArray& line : m_lines)
            lines += keep(line) && !line.isEmpty() ? line + '\n' : "";
        QFile list(m_copy);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(list.write(lines + added), lines.size() + added.size());
    }

private:
    const char* m_system;
    QString m_copy;
    QByteArrayList m_lines;
};

/// The records of accounts and of memberships that the system keeps beside its lists, replaced, for as long as it
/// lives, by those that the test writes.
class UserRecords {
public:
    UserRecords() : m_copy(QDir::home().filePath("userdb")), m_made(QDir().mkdir(System))
    {
        EXPECT_TRUE(QDir().mkdir(m_copy));
        EXPECT_EQ(mount(QFile::encodeName(m_copy).constData(), System, nullptr, MS_BIND, nullptr), 0) << System;
    }
    ~UserRecords()
    {
        umount2(System, MNT_DETACH);
        if (m_made)
            QDir().rmdir(System);
    }
    Q_DISABLE_COPY_MOVE(UserRecords)

    /// A record that makes an account a member of a group ("daemon:users"), and a record of the account "member",
    /// 4322, where it is his; no records for none.
    void write(const std::optional<QByteArray>& membership) const
    {
        QDir folder(m_copy);
        for (const QString& name : folder.entryList(QDir::Files | QDir::System))
            ASSERT_TRUE(folder.remove(name));
        if (!membership)
            return;
        const QByteArrayList names = membership->split(':');
        ASSERT_EQ(names.size(), 2);
        putFile(folder.filePath(*membership + ".membership"),
                R"({"userName":")" + names[0] + R"(","groupName":")" + names[1] + R"("})");
        if (names[0] != "member")
            return;
        putFile(folder.filePath("member.user"),
                R"({"userName":"member","uid":4322,"gid":4322,"homeDirectory":"/","shell":"/bin/sh"})");
        // An account's record is found by its number too, and the system lists the accounts by those.
        ASSERT_TRUE(QFile::link("member.user", folder.filePath("4322.user")));
    }

private:
    static constexpr const char* System = "/run/userdb";
    QString m_copy;
    bool m_made;
};

/// The owner's closed file (0600) in a folder of the user's own group that the group may write (02770), as a
/// household shares one: whether the remote sends it rests on whom else the group holds.
QString ownersFileInOurGroupsFolder()
{
    const QDir home = QDir::home();
    const QByteArray folder = QFile::encodeName(home.filePath("shared"));
    EXPECT_EQ(chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
    EXPECT_TRUE(home.mkdir("shared"));
    EXPECT_EQ(chown(folder.constData(), 0, getegid()), 0);
    EXPECT_EQ(chmod(folder.constData(), 02770), 0);
    putFile(home.filePath("shared/closed"), "the owner's");
    EXPECT_EQ(chmod(QFile::encodeName(home.filePath("shared/closed")).constData(), 0600), 0);
    return home.filePath("shared/closed");
}

/// The lists of accounts and groups that the system reads, as Debian 12 has them: its own files, then systemd's
/// records.
const char* const ListsAndRecords = "passwd: files systemd\ngroup: files systemd\n";
/// Only its own files.
const char* const ListsAlone = "passwd: files\ngroup: files\n";

bool isAListOfAccountsOrGroups(const QByteArray& line)
{
    return line.startsWith("passwd:") || line.startsWith("group:");
}

TEST(Files, ReadsOnlyWhatIsARegularFileWhenItIsOpened)
{
    const QDir home = QDir::home();
    putFile(home.filePath("song.txt"), "words");
    QFile::link(home.filePath("song.txt"), home.filePath("link.txt"));
    home.mkdir("folder");
    ASSERT_EQ(mkfifo(QFile::encodeName(home.filePath("pipe")).constData(), 0600), 0);

    // name, bytes; a FIFO that nobody writes would block whoever opens it to read, for good
    const struct {
        const char* name;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {"song.txt", "words"},  {"link.txt", "words"},  {"folder", std::nullopt},
        {"pipe", std::nullopt}, {"gone", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readFile(home.filePath(c.name)), c.bytes) << c.name;
        for (const bool forTheRemote : {false, true}) {
            const std::optional<ReadOnlyFile> file =
                forTheRemote ? ReadOnlyFile::openForTheRemote(home.filePath(c.name), ReadOnlyFile::Links::Follow)
                             : ReadOnlyFile::openForTheProgram(home.filePath(c.name));
            EXPECT_EQ(file.has_value(), c.bytes.has_value()) << c.name;
            if (file) {
                EXPECT_EQ(file->path(), QFileInfo(home.filePath("song.txt")).canonicalFilePath());
            }
        }
    }
    EXPECT_FALSE(ReadOnlyFile::openForTheRemote(home.filePath("link.txt"), ReadOnlyFile::Links::Refuse));

    // The remote walks a name a step at a time on the main loop, and takes no more steps than a real name has.
    home.mkdir("f");
    QString near = home.filePath("f"), far = near;
    for (int step = 0; step < 600; ++step) {
        far += "/../f";
        if (step < 400)
            near = far;
    }
    for (const auto& [name, sent] : {std::pair{near, true}, {far, false}}) {
        EXPECT_EQ(readFile(name + "/../song.txt"), "words");
        EXPECT_EQ(ReadOnlyFile::openForTheRemote(name + "/../song.txt", ReadOnlyFile::Links::Follow).has_value(), sent);
    }
}

TEST(Files, TheProgramNeitherOpensAFifoNorWaitsForAnotherProgramsLease)
{
    const QDir home = QDir::home();
    const QString pipe = home.filePath("pipe"), leased = home.filePath("leased.xml");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    putFile(leased, "<lights/>");
    // A program that holds a write lease on a file is told of every other open of it, by a signal, and the open then
    // waits until that program lets go or the system takes the lease from it.
    struct sigaction ignored = {};
    struct sigaction before = {};
    ignored.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGIO, &ignored, &before), 0);
    OwnDescriptor lease(open(QFile::encodeName(leased).constData(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(fcntl(lease.number(), F_SETLEASE, F_WRLCK), 0) << std::strerror(errno);

    const OpenWatch watch(pipe);
    std::optional<QByteArray> bytes = "not read";
    const auto writeToThePipe = [&] { close(open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK)); };
    EXPECT_TRUE(returnsAtOnce([&] { bytes = readFile(pipe); }, writeToThePipe));
    EXPECT_EQ(bytes, std::nullopt);
    EXPECT_TRUE(returnsAtOnce([&] { EXPECT_FALSE(ReadOnlyFile::openForTheProgram(pipe)); }, writeToThePipe));
    EXPECT_FALSE(watch.sawAnOpen());

    bytes = "not read";
    EXPECT_TRUE(returnsAtOnce([&] { bytes = readFile(leased); }, [&] { lease = OwnDescriptor(); }));
    EXPECT_EQ(bytes, std::nullopt);
    lease = OwnDescriptor();
    sigaction(SIGIO, &before, nullptr);
    EXPECT_EQ(readFile(leased), "<lights/>");
}

TEST(Files, TheProgramDoesNotEvenOpenADevice)
{
    // Some devices act on an open, as a tape rewinds or a modem hangs up; this one stands for them.
    const QString device = QDir::home().filePath("zero");
    ASSERT_EQ(mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 5)), 0);
    const OpenWatch watch(device);
    EXPECT_FALSE(ReadOnlyFile::openForTheProgram(device));
    EXPECT_FALSE(readFile(device));
    EXPECT_FALSE(watch.sawAnOpen());
}

TEST(Files, ReadsNoFileLargerThanItsBound)
{
    // Sparse files, which take no room: the largest that is read, and one byte more.
    const QDir home = QDir::home();
    for (const qint64 size : {LargestReadFile, LargestReadFile + 1}) {
        QFile file(home.filePath(QString::number(size)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
    }
    EXPECT_EQ(readFile(home.filePath(QString::number(LargestReadFile))).value_or("").size(), LargestReadFile);
    EXPECT_FALSE(readFile(home.filePath(QString::number(LargestReadFile + 1))));

    // A file of the system that says that it is empty and never ends. Should the bound not hold, the read fails
    // once it has taken a few times the bound, rather than fill the memory (it would take some 9 GB).
    std::array<char, 64> counts{};
    const OwnDescriptor status(open("/proc/self/statm", O_RDONLY | O_CLOEXEC));
    ASSERT_GT(read(status.number(), counts.data(), counts.size() - 1), 0);
    rlimit limit{}, before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    limit = before;
    limit.rlim_cur = std::strtoull(counts.data(), nullptr, 10) * sysconf(_SC_PAGESIZE) + 8 * LargestReadFile;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    EXPECT_FALSE(readFile("/proc/self/pagemap"));
    setrlimit(RLIMIT_AS, &before);
}

TEST(Files, FollowsLinksAsTheSystemDoesButForTheRemoteAnotherAccountsOnlyToWhatItCouldRead)
{
    // The tests run as root; "nobody" stands for another account.
    constexpr uid_t Nobody = 65534;
    const QDir home = QDir::home();
    ASSERT_EQ(chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
    const auto link = [&](const QString& target, const char* name, uid_t maker = 0) {
        return QFile::link(target, home.filePath(name)) &&
               lchown(QFile::encodeName(home.filePath(name)), maker, 0) == 0;
    };
    // The group is root's, which nobody is in.
    for (const auto& [name, mode] : {std::pair{"open.txt", 0644}, {"closed.txt", 0600}, {"group's.txt", 0640}}) {
        putFile(home.filePath(name), QByteArray(name).chopped(4));
        ASSERT_EQ(chmod(QFile::encodeName(home.filePath(name)).constData(), mode), 0);
    }
    ASSERT_TRUE(home.mkpath("sub"));
    ASSERT_TRUE(link("../open.txt", "sub/up.txt"));
    ASSERT_TRUE(link("loop2", "loop1") && link("loop1", "loop2"));
    ASSERT_TRUE(link("/dev/zero", "device"));
    ASSERT_TRUE(link(home.filePath("closed.txt"), "by nobody to closed", Nobody));
    ASSERT_TRUE(link(home.filePath("open.txt"), "by nobody to open", Nobody));
    ASSERT_TRUE(link(home.filePath("group's.txt"), "by nobody to the group's", Nobody));
    // Open to all by its mode, closed to nobody by its access list (owner, nobody, group, mask, others).
    putFile(home.filePath("listed.txt"), "listed");
    ASSERT_EQ(chmod(QFile::encodeName(home.filePath("listed.txt")).constData(), 0644), 0);
    const QByteArray list = QByteArray::fromHex("02000000"
                                                "01000600ffffffff"
                                                "02000000feff0000"
                                                "04000400ffffffff"
                                                "10000400ffffffff"
                                                "20000400ffffffff");
    ASSERT_EQ(setxattr(QFile::encodeName(home.filePath("listed.txt")).constData(), "system.posix_acl_access",
                       list.constData(), list.size(), 0),
              0);
    ASSERT_TRUE(link(home.filePath("listed.txt"), "by nobody to the listed", Nobody));
    ASSERT_TRUE(link(home.filePath("listed.txt"), "to the listed"));
    ASSERT_TRUE(link("sub/up.txt", "by nobody to a link to open", Nobody));
    ASSERT_TRUE(link("by nobody to closed", "to a link by nobody"));
    ASSERT_TRUE(link(home.path(), "home by nobody", Nobody));
    // As many links as the system follows on one name, and one more.
    for (int n = 1; n <= 41; ++n)
        ASSERT_TRUE(
            link(n == 1 ? QString("open.txt") : QString("chain%1").arg(n - 1), qPrintable(QString("chain%1").arg(n))));

    // The bytes that the program reads, and those that the remote may send
    const struct {
        const char* name;
        std::optional<QByteArray> bytes, sent;
    } cases[] = {
        {"sub/up.txt", "open", "open"},
        {"sub/../open.txt", "open", "open"},
        {"open.txt/", std::nullopt, std::nullopt},
        {"loop1", std::nullopt, std::nullopt},
        {"device", std::nullopt, std::nullopt},
        {"chain40", "open", "open"},
        {"chain41", std::nullopt, std::nullopt},
        {"by nobody to open", "open", "open"},
        {"by nobody to a link to open", "open", "open"},
        {"by nobody to closed", "closed", std::nullopt},
        {"by nobody to the group's", "group's", std::nullopt},
        {"by nobody to the listed", "listed", std::nullopt},
        {"to the listed", "listed", "listed"},
        {"to a link by nobody", "closed", std::nullopt},
        {"home by nobody/open.txt", "open", "open"},
        {"home by nobody/closed.txt", "closed", std::nullopt},
    };
    const auto sent = [](const QString& name) -> std::optional<QByteArray> {
        std::optional<ReadOnlyFile> file = ReadOnlyFile::openForTheRemote(name, ReadOnlyFile::Links::Follow);
        QFile read;
        if (!file || !read.open(file->descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            return std::nullopt;
        return read.readAll();
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readFile(home.filePath(c.name)), c.bytes) << c.name;
        EXPECT_EQ(sent(home.filePath(c.name)), c.sent) << c.name;
    }

    // A file of a folder that is closed to another account is as closed to its links, whatever the file's own mode.
    putFile(home.filePath("sub/inner.txt"), "inner");
    ASSERT_EQ(chmod(QFile::encodeName(home.filePath("sub/inner.txt")).constData(), 0644), 0);
    ASSERT_TRUE(link(home.filePath("sub/inner.txt"), "into a folder", Nobody));
    EXPECT_EQ(sent(home.filePath("into a folder")), "inner");
    ASSERT_EQ(chmod(QFile::encodeName(home.filePath("sub")).constData(), 0700), 0);
    EXPECT_EQ(sent(home.filePath("into a folder")), std::nullopt);
    EXPECT_EQ(sent(home.filePath("sub/inner.txt")), "inner");
    EXPECT_EQ(readFile(home.filePath("into a folder")), "inner");
}

TEST(Files, ForTheRemoteAFileIsOnlyWhatWhoeverCouldHavePutItThereMayRead)
{
    // The tests run as root; "nobody", in the group "nogroup", stands for a household member.
    constexpr uid_t Nobody = 65534;
    constexpr gid_t Household = 65534;
    const QDir home = QDir::home();
    const auto make = [&](const char* name, mode_t mode, uid_t owner = 0, gid_t group = 0) {
        const QByteArray path = QFile::encodeName(home.filePath(name));
        if (!(mode & S_IFDIR))
            putFile(home.filePath(name), name);
        else if (!home.mkpath(name))
            return false;
        return chown(path, owner, group) == 0 && chmod(path, mode & ~S_IFMT) == 0;
    };
    ASSERT_TRUE(make(".", S_IFDIR | 0755));
    // Lets "nobody" write a folder, or takes his right to read a file, beside what the mode shows.
    const auto list = [&](const char* name, const char* nobodysRights) {
        const QByteArray entries = QByteArray::fromHex(QByteArray("02000000"
                                                                  "01000700ffffffff"
                                                                  "0200") +
                                                       nobodysRights +
                                                       "feff0000"
                                                       "04000400ffffffff"
                                                       "10000700ffffffff"
                                                       "20000400ffffffff");
        return setxattr(QFile::encodeName(home.filePath(name)).constData(), "system.posix_acl_access",
                        entries.constData(), entries.size(), 0) == 0;
    };
    for (const auto& [folder, mode, owner, group] : {std::tuple{"mine", 0755, 0, 0},
                                                     {"household", 02770, 0, Household},
                                                     {"everyone", 0777, 0, 0},
                                                     {"everyone/ours", 0755, 0, 0},
                                                     {"sticky", 01777, 0, 0},
                                                     {"sticky/ours", 0755, 0, 0},
                                                     {"sticky/theirs", 0755, Nobody, Household},
                                                     {"members", 0755, Nobody, Household},
                                                     {"listed", 0750, 0, 0},
                                                     {"closed", 0700, 0, 0},
                                                     {"household/private", 0700, 0, Household},
                                                     {"our group's", 0775, 0, getegid()},
                                                     {"an empty group's", 02770, 0, anEmptyGroup()}}) {
        ASSERT_TRUE(make(folder, S_IFDIR | mode, owner, group)) << folder;
        for (const auto& [file, fileMode, fileGroup] :
             {std::tuple{"closed", 0600, 0}, {"household's", 0640, Household}, {"open", 0644, 0}})
            ASSERT_TRUE(make(qPrintable(QString(folder) + '/' + file), fileMode, 0, fileGroup));
    }
    ASSERT_TRUE(list("listed", "0700"));
    ASSERT_TRUE(make("household/listed", 0644) && list("household/listed", "0000"));
    ASSERT_TRUE(make("mine/listed", 0644) && list("mine/listed", "0000"));
    ASSERT_TRUE(QFile::link(home.filePath("mine/closed"), home.filePath("household/to mine")));
    ASSERT_TRUE(QFile::link(home.filePath("household/closed"), home.filePath("mine/to the household's")));
    ASSERT_TRUE(QFile::link(home.filePath("household/open"), home.filePath("mine/to the household's open")));
    for (const char* link : {"household/to closed", "mine/to closed"})
        ASSERT_EQ(symlink("../closed/open", QFile::encodeName(home.filePath(link)).constData()), 0);

    // A file or link, and whether the remote may send it; the program reads every one.
    const struct {
        const char* name;
        bool sent;
    } cases[] = {
        {"mine/closed", true},
        {"mine/household's", true},
        {"mine/listed", true},
        {"household/closed", false},
        {"household/household's", true},
        {"household/open", true},
        {"household/listed", false},
        {"household/to mine", false},
        {"household/../mine/closed", true},
        {"mine/to the household's", false},
        {"mine/to the household's open", true},
        {"everyone/household's", false},
        {"everyone/open", true},
        {"everyone/ours/closed", false},
        {"sticky/closed", false},
        {"sticky/open", true},
        {"sticky/ours/closed", true},
        {"sticky/theirs/closed", false},
        {"sticky/theirs/household's", true},
        {"members/closed", false},
        {"members/household's", true},
        {"listed/household's", false},
        {"listed/open", true},
        // A folder of this user's that a member may move but not search: he could not read what is in it.
        {"closed/open", true},
        {"household/private/open", false},
        {"household/to closed", false},
        {"mine/to closed", true},
        // Nobody but this user and root is in this user's own group. Anyone may hold another whose list names
        // nobody, as a member who was taken out of it does in the session that he had started before.
        {"our group's/closed", true},
        {"an empty group's/closed", false},
        {"an empty group's/open", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadOnlyFile::openForTheRemote(home.filePath(c.name), ReadOnlyFile::Links::Follow).has_value(),
                  c.sent)
            << c.name;
        EXPECT_TRUE(readFile(home.filePath(c.name))) << c.name;
    }
}

TEST(Files, TheUsersOwnGroupIsHisOnlyAsLongAsTheListsGiveItNobodyElse)
{
    // The tests run as root; "nobody" stands for a household member whom an administrator puts into the group.
    const QByteArray ours = QByteArray::number(getegid());
    const QString closed = ownersFileInOurGroupsFolder();
    const AccountList groups("/etc/group");
    const AccountList accounts("/etc/passwd");
    const AccountList services("/etc/nsswitch.conf");
    services.write(std::not_fn(isAListOfAccountsOrGroups), ListsAndRecords);
    const UserRecords records;
    const auto isOurGroup = [&](const QByteArray& line) { return line.split(':').value(2) == ours; };
    // Past what the lists are read to, as far as the system grows its buffer for one entry.
    const QByteArray tooLong((1 << 20) + 1, 'a');

    // Tried in this order, each right after the one before: the members of the group's own entry (none: no entry),
    // the entries added to the list of groups, the accounts added to the system's (none: no account at all), and
    // whether the owner's closed file in the group's folder is sent; then the membership that one of systemd's records
    // gives (none: no records).
    const struct {
        const char* what;
        std::optional<QByteArray> members;
        QByteArray groupLines;
        std::optional<QByteArray> accountLines;
        bool sent;
        std::optional<QByteArray> recordedMembership = std::nullopt;
    } cases[] = {
        {"nobody else in the group", "", "", "", true},
        {"a member added", "nobody", "", "", false},
        {"root named", "root", "", "", true},
        {"a member in a second entry of the number", "", "alias:x:" + ours + ":nobody\n", "", false},
        {"root in a second entry", "", "alias:x:" + ours + ":root\n", "", true},
        {"a member in a second entry before the group's own", std::nullopt,
         "alias:x:" + ours + ":nobody\nours:x:" + ours + ":\n", "", false},
        // A login reads it, though a walk of the list skips it.
        {"a member in an entry that the list comments out", "", "#alias:x:" + ours + ":nobody\n", "", false},
        {"root in an entry that the list comments out", "", "#alias:x:" + ours + ":root\n", "", true},
        {"a name that no account has", "someone", "", "", false},
        {"an account whose own group it is", "", "", "member:x:4321:" + ours + "::/:/bin/sh\n", false},
        {"the group not listed", std::nullopt, "", "", false},
        {"no account listed, not even root", "", "", std::nullopt, false},
        {"a group's entry too long to read", "", "long:x:4444:" + tooLong + "\n", "", false},
        {"an account's entry too long to read", "", "", "long:x:4444:4444:" + tooLong + ":/:/bin/sh\n", false},
        {"an account of the records that a record makes a member", "", "", "", false, "member:ours"},
        {"an account of the records that a record puts in another group", "", "", "", true, "member:users"},
        {"an account of the lists that a record makes a member", "", "", "", false, "daemon:ours"},
        {"nobody else again", "", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        groups.write([&](const QByteArray& line) { return !isOurGroup(line); },
                     (c.members ? "ours:x:" + ours + ':' + *c.members + '\n' : QByteArray()) + c.groupLines);
        accounts.write([&](const QByteArray&) { return c.accountLines.has_value(); }, c.accountLines.value_or(""));
        records.write(c.recordedMembership);
        if (c.recordedMembership && c.recordedMembership->startsWith("member:")) {
            ASSERT_TRUE(getpwnam("member")) << "The system reads no user records: apt-get install libnss-systemd";
        }
        EXPECT_EQ(ReadOnlyFile::openForTheRemote(closed, ReadOnlyFile::Links::Follow).has_value(), c.sent);
    }
}

TEST(Files, PastTheAccountsAndGroupsThatAreAskedTheUsersOwnGroupIsTheHouseholds)
{
    const QString closed = ownersFileInOurGroupsFolder();
    const AccountList groups("/etc/group");
    const AccountList accounts("/etc/passwd");
    const AccountList services("/etc/nsswitch.conf");
    services.write(std::not_fn(isAListOfAccountsOrGroups), ListsAlone);
    const auto lines = [](int count, const char* name, const char* rest) {
        QByteArray all;
        for (int n = 0; n < count; ++n)
            all += name + QByteArray::number(n) + ":x:" + QByteArray::number(5000 + n) + rest + '\n';
        return all;
    };

    // The accounts besides root and the groups besides the user's own (none: as the system has them), and whether the
    // file is sent.
    const struct {
        const char* what;
        std::optional<int> accounts, groups;
        bool sent;
    } cases[] = {
        {"as many accounts as are asked", MostAccountsAsked, std::nullopt, true},
        {"an account more", MostAccountsAsked + 1, std::nullopt, false},
        {"as many groups as are read", std::nullopt, MostGroupsRead - 1, true},
        {"a group more", std::nullopt, MostGroupsRead, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        accounts.write([&](const QByteArray& line) { return !c.accounts || line.startsWith("root:"); },
                       lines(c.accounts.value_or(0), "a", ":5000::/:/bin/sh"));
        groups.write([&](const QByteArray&) { return !c.groups; },
                     "ours:x:" + QByteArray::number(getegid()) + ":\n" + lines(c.groups.value_or(0), "g", ":"));
        EXPECT_EQ(ReadOnlyFile::openForTheRemote(closed, ReadOnlyFile::Links::Follow).has_value(), c.sent);
    }
}

TEST(Files, TellsWhetherAnOpenFileLiesInAFolderHoweverTheFolderIsNamed)
{
    const QDir home = QDir::home();
    ASSERT_TRUE(home.mkpath("videos/recordings"));
    putFile(home.filePath("videos/recordings/clip.mp4"), "frames");
    ASSERT_TRUE(QFile::link(home.filePath("videos/recordings"), home.filePath("recordings")));
    ASSERT_TRUE(QFile::link(home.filePath("videos/recordings/clip.mp4"), home.filePath("clip.mp4")));
    const std::optional<ReadOnlyFile> file =
        ReadOnlyFile::openForTheRemote(home.filePath("clip.mp4"), ReadOnlyFile::Links::Follow);
    ASSERT_TRUE(file);
    for (const char* folder :
         {"videos/recordings", "videos", "recordings", "recordings/", "videos/../recordings/.", ""})
        EXPECT_TRUE(file->liesIn(home.filePath(folder))) << folder;
    for (const char* folder : {"sub", "videos/recordings/clip.mp4", "missing"})
        EXPECT_FALSE(file->liesIn(home.filePath(folder))) << folder;
}

}  // namespace

}  // namespace lumivesta
