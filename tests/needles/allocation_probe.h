#ifndef SCHIFFLI_TESTS_NEEDLES_ALLOCATION_PROBE_H
#define SCHIFFLI_TESTS_NEEDLES_ALLOCATION_PROBE_H

#include <cstddef>

// The test program replaces the global operator new to see how much memory
// a reader asks for at once, wherever in the program it asks.
namespace allocation_probe {

void Reset();
// The largest single request since the last Reset.
std::size_t Largest();

} // namespace allocation_probe

#endif
