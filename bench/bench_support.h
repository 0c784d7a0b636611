#pragma once

#include <benchmark/benchmark.h>

namespace lumivesta {

/// Registers 99 units whose sockets take frames and never read them, so that only sending is measured.
void registerFullHouse();

/// 29 bytes to each of those units in one sendmmsg, from a socket of its own: the least that sending can cost, and
/// the way that the program sends the frames of one apply.
void sendBareBatch();

/// The same frames with a sendto for each unit.
void sendBareFrames();

/// Runs the benchmarks on an X screen of their own, such as "800x600x24". Returns a dummy, as compare() does.
bool useXScreen(const char* geometry);

/// After the run, prints how many times the baseline's time a benchmark took, beside the most that is allowed.
/// Returns a dummy, so that it can initialise a constant.
bool compare(const char* benchmark, const char* baseline, double limit);

}  // namespace lumivesta
