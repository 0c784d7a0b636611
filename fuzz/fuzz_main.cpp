#include "app/app.h"
#include "app/application.h"
#include "fuzz_target.h"

namespace lumivesta {

void requireLoadableLights()
{
    // A save reads back only the records that changed; read the whole here, as a start does, which must read the text
    // that the program held.
    const std::optional<QByteArray> bytes = LumivestaLightXML->readableBytes();
    Document start;
    if (!bytes || *bytes != LumivestaLightXML->serialised() || !start.parse(*bytes) || start.serialised() != *bytes)
        qFatal("The lights document can no longer be loaded");
}

}  // namespace lumivesta

int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (!qEnvironmentVariableIsSet("LUMIVESTA_PRIVATE_LAN"))
        qFatal("Run the fuzzers with scripts/fuzz");
    // The private LAN's own memory file system: quick to save to, and gone afterwards.
    qputenv("HOME", qgetenv("XDG_RUNTIME_DIR"));
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // libFuzzer ends the process from inside, so these are never destroyed.
    [[maybe_unused]] static auto* volatile application = new lumivesta::Application(*argc, *argv);
    [[maybe_unused]] static auto* volatile app = new lumivesta::App;
    return 0;
}

int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    lumivesta::fuzz(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
