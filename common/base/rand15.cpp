#include "common/base/rand15.h"

namespace qm {

namespace {
uint32_t state = 1;
}

void srand15(uint32_t seed) { state = seed; }

// Linear congruential generator; the high bits of the state are the best mixed.
int rand15() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}

}  // namespace qm
