#pragma once

#include <QByteArray>
#include <cstdint>

namespace lumivesta {

/// What each target defines. It runs inside the whole program, on a temporary home folder.
void fuzz(const QByteArray& input);

/// Aborts unless the lights document, as it would be saved, could be loaded again.
void requireLoadableLights();

}  // namespace lumivesta

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);
