#pragma once
// The percentiles of a simulation's columns (a million numbers and more) by counting
// instead of by selection: the same values, without reordering or copying the column.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

// Where the p-th percentile (0 to 1) of n values lies between the ranks: rank h, linear
// between the values of ranks floor(h) and floor(h) + 1 (as numpy and spreadsheets'
// PERCENTILE do).
double percentile_rank(std::size_t n, double p);
// That percentile from the values of the two ranks (above unused at the last rank).
float percentile_between(std::size_t n, double h, float below, float above);

// The percentiles of a column with a counting select on the bits of its numbers: two
// passes over the column, which stays as it is. Each value is the one percentile() gives
// for the same column and p. One counter per thread: it keeps its counts between columns.
class PercentileCounter {
public:
    static constexpr std::size_t PERCENTILES = 5;

    // False, with nothing set, when the column holds a NaN: NaN has no place in the order,
    // and only the selection itself tells where it leaves one.
    bool select(const float* values, std::size_t n, const std::array<double, PERCENTILES>& ps,
                std::array<float, PERCENTILES>& out);

private:
    static constexpr std::size_t BUCKETS = 1u << 16;  // by the high half of a number's key
    static constexpr uint8_t NO_SLOT = 0xff;

    // The value of each rank asked for (in increasing order), from the counts by high half.
    bool values_at_ranks(const float* values, std::size_t n, const std::vector<std::size_t>& ranks,
                         std::vector<float>& found);

    std::vector<uint32_t> high_;    // counts by the high half of the key
    std::vector<uint32_t> low_;     // per bucket asked for, counts by the low half
    std::vector<uint8_t> slot_of_;  // bucket -> its counts in low_, NO_SLOT for none
    std::vector<std::size_t> ranks_;
    std::vector<float> at_ranks_;
};

}  // namespace qm
