#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <system_error>
#include <unistd.h>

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
    // What GStreamer found of its plugins: beside the tests, where the scan serves every test, but in the LAN's
    // temporary folder where the build is another account's, as the user's is when sudo runs the tests.
    const QFileInfo program(QFile::decodeName(argv[0]));
    const QString registryFolder =
        QFileInfo(program.absolutePath()).ownerId() == geteuid() ? program.absolutePath() : QDir::tempPath();
    qputenv("GST_REGISTRY", QFile::encodeName(registryFolder + '/' + program.fileName() + ".gstreamer"));
    // The private LAN has no proxy. Asking the system's proxy library for one starts a thread of Qt's own, whose data
    // Qt can leave behind as the process ends, and the leak checker then reports it at random.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    int failed = 0;
    {
        const QtApplication application(argc, argv);
        failed = RUN_ALL_TESTS();
    }
    // Tests give files names that are no characters, at which Qt's removal of the folder stops: remove it by its bytes.
    std::error_code ignored;
    std::filesystem::remove_all(QFile::encodeName(home.path()).toStdString(), ignored);
    return failed;
}

}  // namespace lumivesta
