#pragma once

#include <malloc.h>

namespace lumivesta {

/// Every song and every request has threads of its own. The C library would spread them over dozens of heaps, each of
/// which keeps what it has once needed, and the program would creep upwards for hours. Call before any thread starts.
inline void useOneHeap()
{
    mallopt(M_ARENA_MAX, 1);
}

}  // namespace lumivesta
