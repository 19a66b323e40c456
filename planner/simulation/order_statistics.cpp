#include "planner/simulation/order_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qm {

namespace {

// A float's bits as an unsigned key in the floats' order: negative numbers turned around
// below the positive ones (-0 just below +0, which the percentiles cannot tell apart).
uint32_t key_of(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

float float_of(uint32_t key) {
    const uint32_t bits = (key & 0x80000000u) ? key & 0x7fffffffu : ~key;
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A key's digits, from the highest: 12 bits, then 10 and 10, so that each digit's counts
// are small to clear and stay in the cache.
constexpr std::array<int, 3> DIGIT_BITS = {12, 10, 10};

// NaN and the infinities have the highest exponent: their keys' first digits are the
// lowest 8 and the highest 8 of 4096. Only a count there makes a search for NaN.
constexpr uint32_t EDGE_DIGITS = 8;

bool has_nan(const std::vector<uint32_t>& first_digit_counts, const float* values, std::size_t n) {
    const std::size_t size = first_digit_counts.size();
    uint64_t at_edges = 0;
    for (uint32_t v = 0; v < EDGE_DIGITS; ++v) at_edges += first_digit_counts[v] + first_digit_counts[size - 1 - v];
    return at_edges > 0 && std::any_of(values, values + n, [](float x) { return std::isnan(x); });
}

}  // namespace

double percentile_rank(std::size_t n, double p) { return (static_cast<double>(n) - 1) * std::clamp(p, 0.0, 1.0); }

float percentile_between(std::size_t n, double h, float below, float above) {
    const std::size_t lo = static_cast<std::size_t>(h);
    if (lo + 1 >= n) return below;
    const double b = below;
    return static_cast<float>(b + (h - static_cast<double>(lo)) * (static_cast<double>(above) - b));
}

bool PercentileCounter::select(const float* values, std::size_t n, const std::array<double, PERCENTILES>& ps,
                               std::array<float, PERCENTILES>& out) {
    if (n == 0) {
        out.fill(NAN);
        return true;
    }
    ranks_.clear();
    for (double p : ps) {
        const std::size_t lo = static_cast<std::size_t>(percentile_rank(n, p));
        ranks_.push_back(lo);
        if (lo + 1 < n) ranks_.push_back(lo + 1);
    }
    std::sort(ranks_.begin(), ranks_.end());
    ranks_.erase(std::unique(ranks_.begin(), ranks_.end()), ranks_.end());
    if (!values_at_ranks(values, n)) return false;

    auto at = [&](std::size_t rank) {
        return at_ranks_[static_cast<std::size_t>(std::lower_bound(ranks_.begin(), ranks_.end(), rank) -
                                                  ranks_.begin())];
    };
    for (std::size_t i = 0; i < PERCENTILES; ++i) {
        const double h = percentile_rank(n, ps[i]);
        const std::size_t lo = static_cast<std::size_t>(h);
        out[i] = percentile_between(n, h, at(lo), lo + 1 < n ? at(lo + 1) : 0.0f);
    }
    return true;
}

void PercentileCounter::count_digit(std::size_t d, const float* values, std::size_t n) {
    // Written out per digit: the loop over the column is the whole cost.
    uint32_t* counts = digits_[d].counts.data();
    const uint8_t* first = digits_[0].next_slot.data();
    const uint8_t* second = digits_[1].next_slot.data();
    constexpr uint32_t SECOND = (1u << DIGIT_BITS[1]) - 1;
    constexpr uint32_t THIRD = (1u << DIGIT_BITS[2]) - 1;
    constexpr int SECOND_SHIFT = DIGIT_BITS[2];
    constexpr int FIRST_SHIFT = DIGIT_BITS[1] + DIGIT_BITS[2];
    for (std::size_t k = 0; k < n; ++k) {
        const uint32_t x = key_of(values[k]);
        if (d == 0) {
            ++counts[x >> FIRST_SHIFT];
            continue;
        }
        const uint32_t s1 = first[x >> FIRST_SHIFT];
        if (s1 == NO_SLOT) continue;
        const uint32_t at1 = (s1 << DIGIT_BITS[1]) + ((x >> SECOND_SHIFT) & SECOND);
        if (d == 1) {
            ++counts[at1];
            continue;
        }
        const uint32_t s2 = second[at1];
        if (s2 != NO_SLOT) ++counts[(s2 << DIGIT_BITS[2]) + (x & THIRD)];
    }
}

bool PercentileCounter::values_at_ranks(const float* values, std::size_t n) {
    const std::size_t targets = ranks_.size();
    std::vector<uint32_t> key(targets, 0);                          // the digits found so far
    std::vector<uint8_t> slot(targets, 0);                          // their counts' slot at this digit
    std::vector<std::size_t> within(ranks_.begin(), ranks_.end());  // the rank among those numbers
    std::size_t slots = 1;
    for (std::size_t d = 0; d < DIGIT_BITS.size(); ++d) {
        Digit& digit = digits_[d];
        const std::size_t size = std::size_t{1} << DIGIT_BITS[d];
        digit.counts.assign(slots * size, 0);
        digit.next_slot.assign(slots * size, NO_SLOT);
        count_digit(d, values, n);
        if (d == 0 && has_nan(digit.counts, values, n)) return false;

        // The ranks are in order, so the targets of one slot are neighbours and each finds
        // its digit further along the counts than the one before: one walk serves them all.
        slots = 0;
        for (std::size_t i = 0; i < targets;) {
            const uint8_t here = slot[i];
            const std::size_t at = here * size;
            const uint32_t* counts = digit.counts.data() + at;
            uint32_t v = 0;
            std::size_t below = 0;  // how many of the slot's numbers have a lower digit than v
            for (; i < targets && slot[i] == here; ++i) {
                while (within[i] - below >= counts[v]) below += counts[v++];
                within[i] -= below;
                key[i] = (key[i] << DIGIT_BITS[d]) | v;
                uint8_t& next = digit.next_slot[at + v];
                if (next == NO_SLOT) next = static_cast<uint8_t>(slots++);
                slot[i] = next;
            }
        }
    }
    at_ranks_.resize(targets);
    for (std::size_t i = 0; i < targets; ++i) at_ranks_[i] = float_of(key[i]);
    return true;
}

}  // namespace qm
