#pragma once

#include <QNetworkProxy>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace lumivesta {

/// The program's state is process-wide, so a second test in one process would start from what the first left behind.
class OneTestOnly : public ::testing::Environment {
    void SetUp() override
    {
        ASSERT_TRUE(qEnvironmentVariableIsSet("LUMIVESTA_PRIVATE_LAN")) << "Run the tests with ctest";
        ASSERT_EQ(::testing::UnitTest::GetInstance()->test_to_run_count(), 1) << "Run the tests with ctest";
    }
};

/// Runs the chosen test on a temporary home folder, without a screen.
template <typename QtApplication>
int runTests(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new OneTestOnly);
    std::signal(SIGPIPE, SIG_IGN);
    const QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qunsetenv(name);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("GST_REGISTRY", QByteArray(argv[0]) + ".gstreamer");
    // The private LAN has no proxy. Asking the system's proxy library for one starts a thread of Qt's own, whose data
    // Qt can leave behind as the process ends, and the leak checker then reports it at random.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    const QtApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace lumivesta
