#pragma once
// What the harnesses share: the input put in place as a file, arguments decoded from
// it, and a check that aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qm::fuzz {

inline void put_input(const char* path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// Arguments for arithmetic, taken from the input in turn; zeros once it is used up. Each
// value lies within the bounds the dialog checks, or beyond them, as the byte before it
// says; a float is its four bytes, a whole number two.
class Arguments {
public:
    Arguments(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // From lower to upper, or any float at all (NaN and the infinities too).
    float number(float lower, float upper) {
        const bool within = within_next();
        const float v = any_float();
        return within ? clamp(v, lower, upper) : v;
    }
    // The same, but beyond the check only from outer_lower to outer_upper.
    float number(float lower, float upper, float outer_lower, float outer_upper) {
        const bool within = within_next();
        const float v = any_float();
        return within ? clamp(v, lower, upper) : clamp(v, outer_lower, outer_upper);
    }
    // A whole number from lower to upper, or beyond the check from outer_lower to outer_upper.
    int16_t whole(int lower, int upper, int outer_lower, int outer_upper) {
        const bool within = within_next();
        const int low = within ? lower : outer_lower, high = within ? upper : outer_upper;
        return static_cast<int16_t>(low + bits16() % (high - low + 1));
    }
    bool flag() { return (byte() & 1) != 0; }
    // Whether every value so far lay within its check's bounds.
    bool all_within() const { return all_within_; }

private:
    bool within_next() {
        const bool within = (byte() & 1) == 0;
        all_within_ = all_within_ && within;
        return within;
    }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t bits16() { return static_cast<uint16_t>(byte() | byte() << 8); }
    // A float taken into the bounds, so that they are met exactly as often as not; NaN is the lower.
    static float clamp(float v, float lower, float upper) { return v >= lower ? (v <= upper ? v : upper) : lower; }
    float any_float() {
        const uint32_t bits = bits16() | static_cast<uint32_t>(bits16()) << 16;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    bool all_within_ = true;
};

inline void require(bool promise_kept) {
    if (!promise_kept) std::abort();
}

}  // namespace qm::fuzz
