#pragma once
// The programs' pseudo-random generator of 15-bit values (0 to 32767), seeded once. Each
// thread draws from its own.
#include <cstdint>

namespace qm {

void srand15(uint32_t seed);
int rand15();

// The state at program start, before any seeding.
void reset_rand15();

}  // namespace qm
