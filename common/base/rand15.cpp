#include "common/base/rand15.h"

namespace qm {

namespace {
constexpr uint32_t START_STATE = 1;
thread_local uint32_t state = START_STATE;
}  // namespace

void srand15(uint32_t seed) { state = seed; }

void reset_rand15() { state = START_STATE; }

// Linear congruential generator; the high bits of the state are the best mixed.
int rand15() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}

}  // namespace qm
