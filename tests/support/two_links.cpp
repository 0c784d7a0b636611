#include "support/two_links.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace lumivesta {

namespace {

/// The calling thread's network.
int currentNetwork()
{
    return open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
}

/// Keeps the calling thread in that network while it lives, so that the sockets that it opens and the programs that
/// it starts belong there.
class InNetwork {
public:
    explicit InNetwork(int network) : m_home(currentNetwork()) { EXPECT_EQ(setns(network, CLONE_NEWNET), 0); }
    ~InNetwork()
    {
        setns(m_home, CLONE_NEWNET);
        close(m_home);
    }
    Q_DISABLE_COPY_MOVE(InNetwork)

private:
    int m_home;
};

void run(const QStringList& command)
{
    EXPECT_EQ(QProcess::execute("ip", command), 0) << command.join(' ').toStdString();
}

QString farEndOf(const QString& link)
{
    return link.chopped(1) + "1";
}

}  // namespace

TwoLinks::TwoLinks()
{
    const int home = currentNetwork();
    EXPECT_EQ(unshare(CLONE_NEWNET), 0);
    m_farEnds = currentNetwork();
    EXPECT_EQ(setns(home, CLONE_NEWNET), 0);
    close(home);
    const QString farEnds = QString("/proc/%1/fd/%2").arg(getpid()).arg(m_farEnds);
    for (const QString link : {"cA0", "cB0"}) {
        const QString farEnd = farEndOf(link);
        run({"link", "add", link, "type", "veth", "peer", "name", farEnd});
        run({"link", "set", farEnd, "netns", farEnds});
        run({"link", "set", link, "up"});
        run({"address", "add", "fe80::1/64", "dev", link, "nodad"});
        const InNetwork far(m_farEnds);
        run({"link", "set", farEnd, "up"});
        run({"address", "add", "fe80::7/64", "dev", farEnd, "nodad"});
    }
}

TwoLinks::~TwoLinks()
{
    close(m_farEnds);
}

std::unique_ptr<WebClient> TwoLinks::callerOn(const QString& link) const
{
    const InNetwork far(m_farEnds);
    const QString farEnd = farEndOf(link);
    return std::make_unique<WebClient>("fe80::7%" + farEnd, QHostAddress("fe80::1%" + farEnd));
}

}  // namespace lumivesta
