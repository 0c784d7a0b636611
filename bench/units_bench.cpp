#include "bench_support.h"
#include "core/lights_document.h"
#include "units/level_senders.h"

namespace lumivesta {

namespace {

void bareSendmmsg(benchmark::State& state)
{
    registerFullHouse();
    for ([[maybe_unused]] auto round : state)
        sendBareBatch();
}

/// Not a baseline: it shows what one call for all the units spares.
void bareSendto(benchmark::State& state)
{
    registerFullHouse();
    for ([[maybe_unused]] auto round : state)
        sendBareFrames();
}

void levelsTo99Units(benchmark::State& state)
{
    registerFullHouse();
    for ([[maybe_unused]] auto round : state)
        SetLumivestaLights(unitRegistry().children<Unit>());
}

// A round is short, and the kernel's share of it varies with the other work of the machine: many rounds steady it.
BENCHMARK(bareSendmmsg)->Unit(benchmark::kMicrosecond)->Repetitions(25);
BENCHMARK(bareSendto)->Unit(benchmark::kMicrosecond)->Repetitions(25);
BENCHMARK(levelsTo99Units)->Unit(benchmark::kMicrosecond)->Repetitions(25);
const bool compared = compare("levelsTo99Units", "bareSendmmsg", 1.2);

}  // namespace

}  // namespace lumivesta
