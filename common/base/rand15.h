#pragma once
// The programs' pseudo-random generator of 15-bit values (0 to 32767). A value: whoever
// draws holds one (a run, the open window), and a copy draws the same values again.
#include <cstdint>

namespace qm {

class Rand15 {
public:
    // The state at program start, before any seeding.
    static constexpr uint32_t START_STATE = 1;

    explicit Rand15(uint32_t seed = START_STATE) : state_(seed) {}

    // Linear congruential generator; the high bits of the state are the best mixed.
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7fffu);
    }

private:
    uint32_t state_;
};

}  // namespace qm
