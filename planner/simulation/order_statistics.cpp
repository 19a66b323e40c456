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

// The buckets of the high halves that NaN and the infinities fall in: the lowest 128 and
// the highest 128.
constexpr uint32_t EDGE_BUCKETS = 0x80;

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
    if (!values_at_ranks(values, n, ranks_, at_ranks_)) return false;

    auto at = [&](std::size_t rank) {
        return at_ranks_[static_cast<std::size_t>(std::lower_bound(ranks_.begin(), ranks_.end(), rank) - ranks_.begin())];
    };
    for (std::size_t i = 0; i < PERCENTILES; ++i) {
        const double h = percentile_rank(n, ps[i]);
        const std::size_t lo = static_cast<std::size_t>(h);
        out[i] = percentile_between(n, h, at(lo), lo + 1 < n ? at(lo + 1) : 0.0f);
    }
    return true;
}

bool PercentileCounter::values_at_ranks(const float* values, std::size_t n, const std::vector<std::size_t>& ranks,
                                        std::vector<float>& found) {
    high_.assign(BUCKETS, 0);
    for (std::size_t k = 0; k < n; ++k) ++high_[key_of(values[k]) >> 16];
    uint64_t at_edges = 0;
    for (uint32_t b = 0; b < EDGE_BUCKETS; ++b) at_edges += high_[b] + high_[BUCKETS - 1 - b];
    if (at_edges > 0 && std::any_of(values, values + n, [](float v) { return std::isnan(v); })) return false;

    // The bucket of each rank, and the rank within it.
    std::vector<uint32_t> bucket(ranks.size());
    std::vector<std::size_t> within(ranks.size());
    std::size_t below = 0;
    std::size_t r = 0;
    for (uint32_t b = 0; b < BUCKETS && r < ranks.size(); ++b) {
        while (r < ranks.size() && ranks[r] < below + high_[b]) {
            bucket[r] = b;
            within[r] = ranks[r] - below;
            ++r;
        }
        below += high_[b];
    }

    // Counts by the low half, only in the buckets that hold a rank.
    slot_of_.assign(BUCKETS, NO_SLOT);
    std::size_t slots = 0;
    for (uint32_t b : bucket)
        if (slot_of_[b] == NO_SLOT) slot_of_[b] = static_cast<uint8_t>(slots++);
    low_.assign(slots * BUCKETS, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const uint32_t key = key_of(values[k]);
        const uint8_t slot = slot_of_[key >> 16];
        if (slot != NO_SLOT) ++low_[slot * BUCKETS + (key & 0xffffu)];
    }

    found.resize(ranks.size());
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        const uint32_t* counts = low_.data() + slot_of_[bucket[i]] * BUCKETS;
        std::size_t seen = 0;
        uint32_t low = 0;
        while (seen + counts[low] <= within[i]) seen += counts[low++];
        found[i] = float_of((bucket[i] << 16) | low);
    }
    return true;
}

}  // namespace qm
