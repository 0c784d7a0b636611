#include "app/app.h"
#include "app/application.h"
#include "bench_support.h"
#include "units/unit_registry.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <array>
#include <map>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace lumivesta {

namespace {

constexpr quint32 FirstUnit = 0x0A63000B;  // 10.99.0.11
constexpr quint16 UnitPort = 1001;

struct Comparison {
    const char* benchmark;
    const char* baseline;
    double limit;
};

std::vector<Comparison>& comparisons()
{
    static std::vector<Comparison> all;
    return all;
}

const char* screenGeometry = nullptr;

/// The screen lasts as long as the server.
void chooseScreen(QProcess& server)
{
    qputenv("QT_QPA_PLATFORM", screenGeometry ? "xcb" : "offscreen");
    if (!screenGeometry)
        return;
    server.start("Xvfb", {"-displayfd", "1", "-nolisten", "unix", "-screen", "0", screenGeometry});
    server.waitForReadyRead();
    qputenv("DISPLAY", ':' + server.readLine().trimmed());
    qunsetenv("XDG_SESSION_TYPE");
}

std::string duration(double seconds)
{
    return seconds < 1e-3 ? QString("%1 µs").arg(seconds * 1e6, 0, 'f', 0).toStdString()
                          : QString("%1 ms").arg(seconds * 1e3, 0, 'f', 1).toStdString();
}

/// A line for the table that scripts/bench prints at the end.
void recordFigure(const std::string& what, const std::string& measured, const std::string& baseline,
                  const std::string& ratio, const std::string& limit, std::optional<bool> met)
{
    const QString path = qEnvironmentVariable("LUMIVESTA_FIGURES");
    QFile figures(path);
    if (path.isEmpty() || !figures.open(QIODevice::Append))
        return;
    const std::string line = what + '\t' + measured + '\t' + baseline + '\t' + ratio + '\t' + limit + '\t' +
                             (!met   ? ""
                              : *met ? "yes"
                                     : "NO") +
                             '\n';
    figures.write(line.data(), static_cast<qint64>(line.size()));
}

class ComparingReporter : public benchmark::ConsoleReporter {
public:
    ComparingReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                m_seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / GetTimeUnitMultiplier(run.time_unit);
                ConsoleReporter::ReportRuns({run});
            }
        }
    }

    void Finalize() override
    {
        // A benchmark that is neither compared nor a baseline is a figure of its own, without a limit.
        for (const auto& [name, seconds] : m_seconds) {
            if (std::ranges::none_of(comparisons(), [&](const Comparison& comparison) {
                    return name == comparison.benchmark || name == comparison.baseline;
                }))
                recordFigure(name, duration(seconds), "", "", "", std::nullopt);
        }
        for (const auto& [name, baseline, limit] : comparisons()) {
            // A renamed benchmark or baseline would otherwise take its limit away without a word.
            const bool ran = m_seconds.contains(name) && m_seconds.contains(baseline);
            const double ratio = ran ? m_seconds[name] / m_seconds[baseline] : 0;
            if (ran)
                std::printf("%s: %.2f times %s (at most %g)\n", name, ratio, baseline, limit);
            else
                std::printf("%s: not compared with %s, as %s did not run\n", name, baseline,
                            m_seconds.contains(name) ? baseline : name);
            recordFigure(name, measured(name), baseline + (": " + measured(baseline)),
                         ran ? QString::number(ratio, 'f', 2).toStdString() : "",
                         "at most " + QString::number(limit).toStdString(), ran && ratio <= limit);
        }
    }

private:
    std::string measured(const std::string& name) const
    {
        const auto found = m_seconds.find(name);
        return found == m_seconds.end() ? "did not run" : duration(found->second);
    }

    std::map<std::string, double> m_seconds;
};

/// A frame for each unit of registerFullHouse(), addressed once, as a program that does nothing else would.
struct BareFrames {
    BareFrames()
    {
        for (quint32 n = 0; n < MostRegistryEntries; ++n) {
            addresses[n] = {.sin_family = AF_INET, .sin_port = htons(UnitPort), .sin_addr = {htonl(FirstUnit + n)}};
            pieces[n] = {frame.data(), frame.size()};
            headers[n].msg_hdr = {
                .msg_name = &addresses[n], .msg_namelen = sizeof addresses[n], .msg_iov = &pieces[n], .msg_iovlen = 1};
        }
    }
    BareFrames(const BareFrames&) = delete;
    BareFrames& operator=(const BareFrames&) = delete;
    ~BareFrames() { close(descriptor); }

    int descriptor = socket(AF_INET, SOCK_DGRAM, 0);
    std::array<std::uint8_t, FrameSize> frame{};
    std::array<sockaddr_in, MostRegistryEntries> addresses{};
    std::array<iovec, MostRegistryEntries> pieces{};
    std::array<mmsghdr, MostRegistryEntries> headers{};
};

BareFrames& bareFrames()
{
    static BareFrames frames;
    return frames;
}

}  // namespace

void registerFullHouse()
{
    for (int n = unitRegistry().count(); n < MostRegistryEntries; ++n) {
        const QHostAddress address(FirstUnit + n);
        (new QUdpSocket(qApp))->bind(address, UnitPort);
        AddLumivestaLightUnit(QString::number(n), address.toString(), QString::number(UnitPort), "LED5.1");
    }
}

void sendBareBatch()
{
    BareFrames& bare = bareFrames();
    sendmmsg(bare.descriptor, bare.headers.data(), bare.headers.size(), 0);
}

void sendBareFrames()
{
    const BareFrames& bare = bareFrames();
    for (const sockaddr_in& to : bare.addresses)
        sendto(bare.descriptor, bare.frame.data(), bare.frame.size(), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to);
}

bool useXScreen(const char* geometry)
{
    screenGeometry = geometry;
    return true;
}

bool compare(const char* benchmark, const char* baseline, double limit)
{
    comparisons().push_back({benchmark, baseline, limit});
    return true;
}

}  // namespace lumivesta

/// Runs the benchmarks inside the whole program, on a temporary home folder.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("LUMIVESTA_PRIVATE_LAN"))
        qFatal("Run the benchmarks with scripts/bench");
    const QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    QProcess screenServer;
    const auto endServer = qScopeGuard([&] { screenServer.close(); });
    lumivesta::chooseScreen(screenServer);
    const lumivesta::Application application(argc, argv);
    const lumivesta::App app;

    // Interleaved repetitions, so that a busy moment hits a benchmark and its baseline alike.
    std::string options[] = {argv[0], "--benchmark_repetitions=9", "--benchmark_min_time=0.1",
                             "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> arguments;
    for (std::string& option : options)
        arguments.push_back(option.data());
    // Such as --benchmark_filter, for a profiler.
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    lumivesta::ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
