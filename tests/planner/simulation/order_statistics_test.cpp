/*
 * Checks that PercentileCounter finds the same percentiles as the selection done by percentile(),
 * down to the last bit. One helper runs both on the same column, first for small hand-made columns
 * with ties, signed zeros and infinities among them, then for random net worths of up to 300000
 * values. A column containing a NaN is the exception: select returns false, leaves the output
 * alone, and the counter can be used again.
 */
#include "planner/simulation/order_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "planner/simulation/chance.h"

namespace qm::test {
namespace {

constexpr std::array<double, PercentileCounter::PERCENTILES> BANDS = {0.10, 0.25, 0.50, 0.75, 0.90};

std::string bits_of(float v) {
    uint32_t b;
    // The bits are compared because 0.0f == -0.0f holds, and a zero of the wrong sign would pass
    // unseen.
    std::memcpy(&b, &v, sizeof b);
    return std::to_string(b);
}

// The counter's percentiles against the selection's, bit for bit (NaN results alike).
void expect_as_selected(const std::vector<float>& column, const std::string& what) {
    SCOPED_TRACE(what);
    PercentileCounter counter;
    std::array<float, PercentileCounter::PERCENTILES> counted{};
    ASSERT_TRUE(counter.select(column.data(), column.size(), BANDS, counted));
    for (std::size_t i = 0; i < BANDS.size(); ++i) {
        // A fresh copy for each band, so that a reordering by one selection cannot reach the next.
        std::vector<float> selected = column;
        const float expected = percentile(selected, BANDS[i]);
        // Infinities of both signs can meet in an interpolation and give NaN, which equals
        // nothing, itself included, so it needs its own check.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(counted[i])) << "p=" << BANDS[i];
        else
            EXPECT_EQ(bits_of(counted[i]), bits_of(expected))
                << "p=" << BANDS[i] << ": " << counted[i] << " against " << expected;
    }
}

TEST(PercentileCounter, GivesTheSelectionsValuesBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<float>> by_hand = {
        {7},
        {7, -3},
        {1, 2, 3, 4},
        {50, 15, 40, 20, 35},
        {-5, -5, 10, 10},
        {1, 1, 1, 9},
        {0.0f, -0.0f, 0.0f, -0.0f, 1, -1},
        {-0.0f, -0.0f, -0.0f},
        {inf, -inf, 3, inf, -inf, 5},
        {inf, inf, inf},
        {830000, 830000, 830000, 830000},
        {std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(), 0},
        {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), 1e-30f, -1e-30f},
    };
    for (const auto& column : by_hand)
        expect_as_selected(column, "by hand, " + std::to_string(column.size()) + " values");

    // Net worths as the paths leave them: spread over a few powers of two, some of them
    // equal, negative ones among them; counts from small to the size of a simulation.
    std::mt19937 draws(23);
    for (std::size_t n : {2u, 3u, 10u, 101u, 1000u, 65537u, 300000u}) {
        std::normal_distribution<float> worth(900000, 400000);
        std::vector<float> column(n);
        for (float& v : column) v = std::round(worth(draws) * 4) / 4;
        // Every seventh value takes the middle one: with 10 values, places 0 and 7 take the value
        // at 5.
        for (std::size_t k = 0; k < n; k += 7) column[k] = column[n / 2];
        expect_as_selected(column, std::to_string(n) + " net worths");
    }
}

TEST(PercentileCounter, LeavesAColumnWithANanToTheSelection) {
    PercentileCounter counter;
    std::array<float, PercentileCounter::PERCENTILES> out{1, 2, 3, 4, 5};
    const std::vector<std::vector<float>> with_nan = {
        {1, NAN, 3},
        {-std::numeric_limits<float>::quiet_NaN(), 4},
        {NAN},
    };
    for (const auto& column : with_nan) {
        EXPECT_FALSE(counter.select(column.data(), column.size(), BANDS, out));
        EXPECT_EQ(out, (std::array<float, 5>{1, 2, 3, 4, 5})) << "nothing set";
    }
    // The counter is as good as new afterwards.
    const std::vector<float> plain = {4, 3, 2, 1};
    // The same counter after three refusals: the median of 1 to 4 lies halfway between 2 and 3.
    ASSERT_TRUE(counter.select(plain.data(), plain.size(), BANDS, out));
    EXPECT_FLOAT_EQ(out[2], 2.5f);
}

}  // namespace
}  // namespace qm::test
