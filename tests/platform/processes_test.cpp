#include "platform/http_fetch.h"
#include "platform/processes.h"
#include "platform/speech.h"
#include "support/fake_program.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QUrl>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace lumivesta {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

/// A program that notes its process id and then sleeps, so that what it holds can be seen from outside.
class SleepingProgram : public FakeProgram {
public:
    explicit SleepingProgram(const QString& name) : FakeProgram(name, "echo $$ > \"$0.pid\"\nexec sleep 30") {}

    ~SleepingProgram()
    {
        if (m_pid > 0)
            kill(m_pid, SIGKILL);
    }

    Q_DISABLE_COPY_MOVE(SleepingProgram)

    /// Waits until the program sleeps; false if it does not in time. Its name changes while the exec is still closing
    /// descriptors, so it has to be seen asleep as well.
    [[nodiscard]] bool asleep()
    {
        return eventually([this] {
            m_pid = fileBytes(path + ".pid").trimmed().toInt();
            const QByteArray stat = fileBytes(proc("stat"));
            return m_pid > 0 && fileBytes(proc("comm")) == "sleep\n" && stat.mid(stat.lastIndexOf(')') + 2, 1) == "S";
        });
    }

    /// Its open descriptors, each as its number and what it leads to.
    QStringList descriptors() const
    {
        QStringList held;
        for (const QString& number :
             QDir(proc("fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
            held << number + ' ' + QFile::symLinkTarget(proc("fd/" + number));
        held.sort();
        return held;
    }

    /// The numbers of its open descriptors.
    QStringList descriptorNumbers() const
    {
        QStringList numbers;
        for (const QString& held : descriptors())
            numbers << held.section(' ', 0, 0);
        return numbers;
    }

    /// A field of /proc/PID/status, such as "SigBlk".
    QString status(const QString& field) const
    {
        for (const QByteArray& line : fileBytes(proc("status")).split('\n')) {
            if (line.startsWith(field.toUtf8() + ':'))
                return QString(line.mid(field.size() + 1)).trimmed();
        }
        return {};
    }

    pid_t session() const
    {
        // The name in brackets may hold blanks; the fields after it are numbers.
        const QByteArray stat = fileBytes(proc("stat"));
        return stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(3).toInt();
    }

    pid_t pid() const { return m_pid; }

private:
    QString proc(const QString& name) const { return "/proc/" + QString::number(m_pid) + '/' + name; }

    pid_t m_pid = 0;
};

/// A descriptor that a library has opened without O_CLOEXEC, as the sound server's and libcurl's are.
class LeakedDescriptor {
public:
    LeakedDescriptor() : number(open("/dev/zero", O_RDONLY)) {}
    ~LeakedDescriptor() { close(number); }
    Q_DISABLE_COPY_MOVE(LeakedDescriptor)

    const int number;
};

bool ignored(const QString& signalSet, int number)
{
    return (signalSet.toULongLong(nullptr, 16) >> (number - 1)) & 1;
}

/// Children of this process that have ended and not been reaped.
int zombies()
{
    int count = 0;
    for (const QString& process : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        const QByteArray stat = fileBytes("/proc/" + process + "/stat");
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        count += fields.value(0) == "Z" && fields.value(1).toInt() == getpid();
    }
    return count;
}

}  // namespace

TEST(Processes, ADetachedProgramTakesNothingOfThisOneButItsOwnNullStreams)
{
    // This program as a long run leaves it: SIGPIPE ignored, a signal blocked, a descriptor open to children, a umask
    // that opens files to everyone.
    const LeakedDescriptor leaked;
    struct sigaction ignoring {};
    struct sigaction before {};
    ignoring.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignoring, &before);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    sigprocmask(SIG_BLOCK, &blocked, nullptr);
    const mode_t mask = umask(0);
    const auto restore = qScopeGuard([&] {
        umask(mask);
        sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
        sigaction(SIGPIPE, &before, nullptr);
    });

    SleepingProgram program("recorder");
    QObject owner;
    ASSERT_EQ(startDetached(program.path, {"-q"}, &owner, [](const QString&) {}), std::nullopt);
    ASSERT_TRUE(program.asleep());
    EXPECT_THAT(program.descriptors(), ElementsAre("0 /dev/null", "1 /dev/null", "2 /dev/null"));
    EXPECT_EQ(program.session(), program.pid());
    EXPECT_FALSE(ignored(program.status("SigIgn"), SIGPIPE));
    EXPECT_EQ(program.status("SigBlk").toULongLong(nullptr, 16), 0U);
    EXPECT_EQ(program.status("Umask"), "0077");
}

TEST(Processes, AProgramHandedAFileHoldsItAsDescriptorThreeBesideItsNullStreams)
{
    const LeakedDescriptor leaked;
    SleepingProgram program("recorder");
    const QString path = QDir::home().filePath("recording.mp4");
    const int file = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    // Close-on-exec under a number of its own, as every descriptor of the program's is.
    const int handed = fcntl(file, F_DUPFD_CLOEXEC, 700);
    const auto closing = qScopeGuard([&] {
        close(handed);
        close(file);
    });
    QObject owner;
    ASSERT_EQ(startDetachedWithFile(handed, program.path, {}, &owner, [](const QString&) {}), std::nullopt);
    ASSERT_TRUE(program.asleep());
    EXPECT_THAT(program.descriptors(), ElementsAre("0 /dev/null", "1 /dev/null", "2 /dev/null", "3 " + path));
    EXPECT_EQ(program.status("Umask"), "0077");

    // Near the limit of descriptors, the three that any start takes are enough for a handed file too.
    SleepingProgram nearTheLimit("camera-recorder");
    std::optional<NoDescriptorsLeft> taken(std::in_place, 3);
    ASSERT_EQ(startDetachedWithFile(handed, nearTheLimit.path, {}, &owner, [](const QString&) {}), std::nullopt);
    taken.reset();
    ASSERT_TRUE(nearTheLimit.asleep());
    EXPECT_THAT(nearTheLimit.descriptors(), ElementsAre("0 /dev/null", "1 /dev/null", "2 /dev/null", "3 " + path));

    // A file that is not open keeps the program from starting, and says so.
    EXPECT_EQ(startDetachedWithFile(900, program.path, {}, &owner, [](const QString&) {}), "Bad file descriptor");
    EXPECT_EQ(zombies(), 0);
}

TEST(Processes, ProgramsRunUnderQProcessHoldOnlyTheirStreams)
{
    const LeakedDescriptor leaked;
    SleepingProgram voice("spd-say");
    Speech speech;
    speech.say("held");
    ASSERT_TRUE(voice.asleep());
    EXPECT_THAT(voice.descriptorNumbers(), ElementsAre("0", "1", "2"));

    SleepingProgram helper("lumivesta-fetch");
    replaceFetchHelper(helper.path);
    const auto restore = qScopeGuard([] { replaceFetchHelper({}); });
    QObject owner;
    fetch({.url = {"https://10.99.0.2/"}, .deadline = 20s}, &owner, [](const FetchResult&) {});
    ASSERT_TRUE(helper.asleep());
    EXPECT_THAT(helper.descriptorNumbers(), ElementsAre("0", "1", "2"));
}

TEST(Processes, AProgramThatCannotRunIsStillReportedAsNotStarted)
{
    const FakeProgram unreadable("unreadable");
    QFile::setPermissions(unreadable.path, QFile::ReadOwner);
    for (const QString& program : {QString("/nowhere/program"), unreadable.path}) {
        QProcess process;
        prepareProcess(process, program, {});
        std::optional<QProcess::ProcessError> error;
        QObject::connect(&process, &QProcess::errorOccurred, [&](QProcess::ProcessError what) { error = what; });
        process.start();
        EXPECT_TRUE(eventually([&] { return error.has_value(); })) << program.toStdString();
        EXPECT_EQ(error, QProcess::FailedToStart) << program.toStdString();

        QObject owner;
        EXPECT_NE(startDetached(program, {}, &owner, [](const QString&) {}), std::nullopt) << program.toStdString();
    }
}

TEST(Processes, AProgramThatCannotRunIsReapedThoughSignalsKeepArriving)
{
    const FakeProgram unreadable("unreadable");
    QFile::setPermissions(unreadable.path, QFile::ReadOwner);
    // A handler without SA_RESTART, as a library may install, breaks off every wait that a signal meets.
    struct sigaction interrupting {};
    struct sigaction before {};
    interrupting.sa_handler = [](int) {};
    sigaction(SIGALRM, &interrupting, &before);
    constexpr itimerval Often{.it_interval = {0, 50}, .it_value = {0, 50}};
    constexpr itimerval Never{};
    setitimer(ITIMER_REAL, &Often, nullptr);
    const auto restore = qScopeGuard([&] {
        setitimer(ITIMER_REAL, &Never, nullptr);
        sigaction(SIGALRM, &before, nullptr);
    });

    QObject owner;
    for (int attempt = 0; attempt < 300; ++attempt)
        ASSERT_NE(startDetached(unreadable.path, {}, &owner, [](const QString&) {}), std::nullopt);
    setitimer(ITIMER_REAL, &Never, nullptr);
    EXPECT_EQ(zombies(), 0);
}

TEST(Processes, AnOpenedAddressReachesXdgOpenAloneUnderTheUsersUmask)
{
    const LeakedDescriptor leaked;
    const mode_t mask = umask(S_IWGRP | S_IRWXO);
    const auto restore = qScopeGuard([mask] { umask(mask); });
    const UrlOpener opener;
    for (const QUrl& address :
         {QUrl("https://10.99.0.2/snap shot.jpg?size=2&name=$(id);x"), QUrl("http://-q@10.99.0.2/'a'\"b\"?c=%41"),
          QUrl::fromLocalFile(QDir::home().filePath("my recordings/été"))}) {
        SleepingProgram browser("xdg-open");
        QFile::remove(browser.path + ".pid");
        QFile::remove(browser.path + ".calls");
        QDesktopServices::openUrl(address);
        ASSERT_TRUE(browser.asleep()) << address.toString().toStdString();
        EXPECT_THAT(browser.calls(), ElementsAre(QStringList{address.toEncoded()})) << address.toString().toStdString();
        EXPECT_THAT(browser.descriptors(), ElementsAre("0 /dev/null", "1 /dev/null", "2 /dev/null"));
        EXPECT_EQ(browser.session(), browser.pid());
        EXPECT_EQ(browser.status("Umask"), "0027");
    }
}

TEST(Processes, AFailingXdgOpenIsToldInOneLineThatNamesNoLogin)
{
    const FakeProgram browser("xdg-open", "exit 3");
    const UrlOpener opener;
    LogLines log;
    // how xdg-open fails, the line that the log is then given
    const std::pair<bool, const char*> cases[] = {
        {false, "xdg-open ended with exit status 3 on http://10.99.0.2:81"},
        {true, "xdg-open could not be started to open http://10.99.0.2:81: Too many open files"},
    };
    for (const auto& [noDescriptors, line] : cases) {
        std::optional<NoDescriptorsLeft> taken;
        if (noDescriptors)
            taken.emplace();
        QDesktopServices::openUrl(QUrl("http://admin:pw@10.99.0.2:81/snapshot.cgi?user=admin&pwd=secret#x"));
        taken.reset();
        std::vector<std::string> lines;
        EXPECT_TRUE(eventually([&] {
            std::ranges::move(log.take(), std::back_inserter(lines));
            return !lines.empty();
        }));
        runFor();
        std::ranges::move(log.take(), std::back_inserter(lines));
        EXPECT_THAT(lines, ElementsAre(line));
    }
}

TEST(Processes, WithoutXdgOpenAnAddressGoesOnceToTheDesktopsOwnWay)
{
    qputenv("PATH", QDir::homePath().toUtf8());
    const UrlOpener opener;
    LogLines log;
    QDesktopServices::openUrl(QUrl("https://10.99.0.2/image.jpg"));
    // The platform of the tests has no way, and says so; were the handler called again, the calls would never end.
    EXPECT_THAT(log.take(), ElementsAre(HasSubstr("openUrl() for 'https://10.99.0.2/image.jpg'")));
}

}  // namespace lumivesta
