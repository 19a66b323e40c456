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

// The percentiles of a column with a counting select on the bits of its numbers: one pass
// over the column per digit, and the column stays as it is. Each value is the one
// percentile() gives for the same column and p (which cannot tell -0 from +0, nor do the
// percentiles between two ranks). One counter per thread: it keeps its counts' room
// between columns.
class PercentileCounter {
public:
    static constexpr std::size_t PERCENTILES = 5;

    // False, with nothing set, when the column holds a NaN: NaN has no place in the order,
    // and only the selection itself tells where it leaves one.
    bool select(const float* values, std::size_t n, const std::array<double, PERCENTILES>& ps,
                std::array<float, PERCENTILES>& out);

private:
    static constexpr uint8_t NO_SLOT = 0xff;

    // The value of each rank asked for (in increasing order), digit by digit of the keys.
    bool values_at_ranks(const float* values, std::size_t n);
    // Counts digit d of the numbers whose higher digits lead to a slot.
    void count_digit(std::size_t d, const float* values, std::size_t n);

    // Per digit of the keys, from the highest: the counts of each digit value among the
    // numbers whose higher digits are those of a rank asked for (one slot of counts per such
    // prefix), and the slot of the next digit's counts that each prefix and digit lead to.
    struct Digit {
        std::vector<uint32_t> counts;
        std::vector<uint8_t> next_slot;
    };
    std::array<Digit, 3> digits_;
    std::vector<std::size_t> ranks_;
    std::vector<float> at_ranks_;
};

}  // namespace qm
