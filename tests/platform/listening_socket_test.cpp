#include "platform/listening_socket.h"
#include "support/basics.h"

#include <QHostAddress>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lumivesta {

namespace {

using ::testing::ElementsAre;

/// Connects to the port and leaves at once: the connection stays in the system's queue until it is accepted.
void callAndLeave(quint16 port)
{
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {inet_addr("10.99.0.1")}};
    ASSERT_EQ(connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(descriptor);
}

TEST(ListeningSocket, ListensOnEveryAddressOfBothKindsOnAPortOfItsOwn)
{
    QStringList peers;
    ListeningSocket listener([&](int descriptor, bool) {
        sockaddr_in6 peer{};
        socklen_t size = sizeof peer;
        getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size);
        peers << QHostAddress(reinterpret_cast<const sockaddr*>(&peer)).toString();
        close(descriptor);
    });
    ASSERT_TRUE(listener.listen(0));
    const quint16 port = listener.port();
    EXPECT_NE(port, 0);
    for (const char* address : {"10.99.0.1", "127.0.0.1", "::1"}) {
        QTcpSocket caller;
        caller.connectToHost(QHostAddress(address), port);
        EXPECT_TRUE(caller.waitForConnected()) << address;
    }
    EXPECT_TRUE(eventually([&] { return peers.size() == 3; }));
    EXPECT_THAT(peers, ElementsAre("::ffff:10.99.0.1", "::ffff:127.0.0.1", "::1"));

    // Another cannot have the port while it listens, and it can have it again after a close.
    ListeningSocket other([](int descriptor, bool) { close(descriptor); });
    EXPECT_FALSE(other.listen(port));
    EXPECT_FALSE(other.isListening());
    listener.close();
    EXPECT_EQ(listener.port(), 0);
    EXPECT_TRUE(other.listen(port));
}

TEST(ListeningSocket, ACallerWhoIsBackAsSoonAsHeIsAcceptedHoldsUpNothingElse)
{
    // He has made fifty connections, and whenever one of them is accepted and closed he makes another: the queue is
    // never empty.
    constexpr int HisLongest = 2000;
    int accepted = 0;
    bool timerFired = false;
    quint16 port = 0;
    ListeningSocket listener([&](int descriptor, bool) {
        close(descriptor);
        // Something else that the main loop has to do meanwhile.
        if (accepted == 0)
            QTimer::singleShot(0, [&] { timerFired = true; });
        if (++accepted < HisLongest && !timerFired)
            callAndLeave(port);
    });
    ASSERT_TRUE(listener.listen(0));
    port = listener.port();
    for (int n = 0; n < 50; ++n)
        callAndLeave(port);
    EXPECT_TRUE(eventually([&] { return timerFired; }));
    // A turn of the main loop or two, not the whole of his flood.
    EXPECT_LT(accepted, 200);
}

TEST(ListeningSocket, AFloodOfConnectionsLeavesTheProgramDescriptorsAndIsHandedOverBeyondThemAsNotSpare)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlimit before = limit;
    limit.rlim_cur = 128;
    setrlimit(RLIMIT_NOFILE, &limit);
    const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_NOFILE, &before); });
    std::vector<int> held;
    int accepted = 0;
    int notSpare = 0;
    ListeningSocket listener([&](int descriptor, bool spare) {
        ++accepted;
        if (spare) {
            held.push_back(descriptor);
        } else {
            ++notSpare;
            close(descriptor);
        }
    });
    ASSERT_TRUE(listener.listen(0));

    // More callers than descriptors, from another process, each of them connected and silent.
    constexpr int Callers = 120;
    QProcess crowd;
    crowd.start("python3", {"-c",
                            "import socket, sys, time\n"
                            "held = [socket.create_connection(('10.99.0.1', int(sys.argv[1])))"
                            " for _ in range(int(sys.argv[2]))]\n"
                            "print('connected', flush=True)\n"
                            "time.sleep(60)",
                            QString::number(listener.port()), QString::number(Callers)});
    ASSERT_TRUE(eventuallyWhileRunning(crowd, [&] { return crowd.readAllStandardOutput().contains("connected"); }));
    // None of them waits in the system's queue, where the one that matters could be the last.
    EXPECT_TRUE(eventually([&] { return accepted == Callers; }));
    EXPECT_GT(held.size(), 0U);
    EXPECT_GT(notSpare, 0);
    // What the program needs beside them is there: a thread, which cannot start without one, and some more.
    QThread thread;
    thread.start();
    EXPECT_TRUE(thread.isRunning());
    thread.quit();
    thread.wait();
    EXPECT_GE(NoDescriptorsLeft().taken(), 32);

    // Once they are free, the next one is spare again.
    for (const int descriptor : std::exchange(held, {}))
        close(descriptor);
    callAndLeave(listener.port());
    EXPECT_TRUE(eventually([&] { return held.size() == 1; }));
    crowd.kill();
    crowd.waitForFinished();
}

}  // namespace

}  // namespace lumivesta
