#include "bench_support.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <array>
#include <grp.h>
#include <sys/mount.h>
#include <unistd.h>

namespace lumivesta {

namespace {

/// The system's lists of accounts and groups for as long as it lives, or root's entries and as many accounts besides,
/// each in a group of its own as the system makes them, and as many groups in all.
class Lists {
public:
    explicit Lists(const benchmark::State& state)
    {
        const auto accounts = static_cast<int>(state.range(0)), groups = static_cast<int>(state.range(1));
        if (accounts == 0)
            return;
        QByteArray accountLines = "root:x:0:0:root:/root:/bin/sh\n", groupLines = "root:x:0:\n";
        for (int n = 0; n < std::max(accounts, groups - 1); ++n) {
            const QByteArray name = "user" + QByteArray::number(n), number = QByteArray::number(20000 + n);
            if (n < accounts)
                accountLines += name + ":x:" + number + ':' + number + "::/home/" + name + ":/bin/sh\n";
            if (n < groups - 1)
                groupLines += name + ":x:" + number + ":\n";
        }
        bind("/etc/passwd", accountLines);
        bind("/etc/group", groupLines);
    }
    ~Lists()
    {
        for (const char* list : m_bound)
            umount2(list, MNT_DETACH);
    }
    Q_DISABLE_COPY_MOVE(Lists)

private:
    void bind(const char* system, const QByteArray& lines)
    {
        const QString copy = QDir::home().filePath(QFile::decodeName(system).section('/', -1));
        QFile file(copy);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(lines) != lines.size())
            qFatal("Could not write %s", qPrintable(copy));
        file.close();
        if (mount(QFile::encodeName(copy).constData(), system, nullptr, MS_BIND, nullptr) != 0)
            qFatal("Could not bind a list over %s", system);
        m_bound.push_back(system);
    }

    std::vector<const char*> m_bound;
};

/// The name of a song in a folder that the user's own group may write, as a household shares one: the remote asks
/// every account whether a login gives it that group.
QString songInOurGroupsFolder()
{
    const QDir home = QDir::home();
    home.mkdir("shared");
    const QByteArray folder = QFile::encodeName(home.filePath("shared"));
    if (chown(folder.constData(), geteuid(), getegid()) != 0 || chmod(folder.constData(), 02770) != 0)
        qFatal("Could not give the folder to the group");
    // The user's alone: one that the group may read is sent without asking, as the group could read it anyway.
    QFile song(home.filePath("shared/song.mp3"));
    if (!song.open(QIODevice::WriteOnly) || !song.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        qFatal("Could not write the song");
    return song.fileName();
}

void walkThroughOurGroupsFolder(benchmark::State& state)
{
    const Lists lists(state);
    const QString song = songInOurGroupsFolder();
    for ([[maybe_unused]] auto round : state)
        benchmark::DoNotOptimize(ReadOnlyFile::openForTheRemote(song, ReadOnlyFile::Links::Follow));
}

/// What a walk pays for each account that it asks: without a bound, it would pay that for every account of the lists.
void groupsThatALoginGives(benchmark::State& state)
{
    const Lists lists(state);
    // An account of the lists: root's and nobody's groups the system gives without asking every kind of list.
    const bool systems = state.range(0) == 0;
    for ([[maybe_unused]] auto round : state) {
        std::array<gid_t, 64> groups{};
        int count = groups.size();
        benchmark::DoNotOptimize(
            getgrouplist(systems ? "daemon" : "user0", systems ? 1 : 20000, groups.data(), &count));
    }
}

// Each is a figure of its own: the system's lists; the most accounts and groups that a walk asks through; and ten and
// a hundred thousand of each.
const bool registered = [] {
    for (const auto& [accounts, groups] :
         {std::pair{0, 0}, {MostAccountsAsked, MostGroupsRead}, {10'000, 10'000}, {100'000, 100'000}}) {
        const std::string lists =
            accounts == 0 ? "this computer's lists"
                          : std::to_string(accounts) + " accounts and " + std::to_string(groups) + " groups";
        benchmark::RegisterBenchmark(("a walk through a folder of the user's group, " + lists).c_str(),
                                     walkThroughOurGroupsFolder)
            ->Args({accounts, groups})
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("the groups that a login gives one account, " + lists).c_str(),
                                     groupsThatALoginGives)
            ->Args({accounts, groups})
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

}  // namespace lumivesta
