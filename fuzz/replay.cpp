#include "fuzz_target.h"
#include "platform/files.h"

#include <QDir>
#include <iostream>

/// Runs every input in the folder that is given.
int main(int argc, char** argv)
{
    const QFileInfoList inputs = argc == 2 ? QDir(argv[1]).entryInfoList(QDir::Files) : QFileInfoList();
    LLVMFuzzerInitialize(&argc, &argv);
    for (const QFileInfo& input : inputs) {
        std::cout << input.fileName().toStdString() << std::endl;
        const QByteArray bytes = lumivesta::readFile(input.filePath()).value();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size());
    }
    // Like libFuzzer, leaves the program standing.
    std::_Exit(inputs.isEmpty() ? EXIT_FAILURE : EXIT_SUCCESS);
}
