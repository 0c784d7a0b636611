#include "app/app.h"
#include "app/application.h"
#include "bench_support.h"
#include "units/unit_registry.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <map>
#include <netinet/in.h>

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
        for (const auto& [name, baseline, limit] : comparisons())
            std::printf("%s: %.2f times %s (at most %g)\n", name, m_seconds[name] / m_seconds[baseline], baseline,
                        limit);
    }

private:
    std::map<std::string, double> m_seconds;
};

}  // namespace

void registerFullHouse()
{
    for (int n = unitRegistry().count(); n < MostRegistryEntries; ++n) {
        const QHostAddress address(FirstUnit + n);
        (new QUdpSocket(qApp))->bind(address, UnitPort);
        AddLumivestaLightUnit(QString::number(n), address.toString(), QString::number(UnitPort), "LED5.1");
    }
}

void sendBareFrames()
{
    static const int descriptor = socket(AF_INET, SOCK_DGRAM, 0);
    const char frame[FrameSize] = {};
    for (quint32 n = 0; n < MostRegistryEntries; ++n) {
        const sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(UnitPort), .sin_addr = {htonl(FirstUnit + n)}};
        sendto(descriptor, frame, sizeof frame, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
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
