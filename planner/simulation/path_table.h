#pragma once
// What the paths of a simulation leave, age by age, and what they say together.
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "planner/simulation/chance.h"

namespace qm {

// A run visits ages 0 to 120 at most: 120 years, then the closing row.
constexpr int MAX_ROWS = 121;

// The net worth of every path at every row, one row (an age) after another, so that the
// figures of an age lie together. A row is made when the first path reaches it: the table
// holds the rows the plan has, not MAX_ROWS, and nothing of it is filled but by the paths.
class PathTable {
public:
    explicit PathTable(int paths);
    ~PathTable();
    PathTable(const PathTable&) = delete;
    PathTable& operator=(const PathTable&) = delete;

    // Row r (0 to MAX_ROWS - 1), made on first use; its entry k is path k's net worth there.
    // Threads may ask for it at once; each path writes only its own entries.
    float* row(int r);
    const float* row(int r) const { return rows_made[static_cast<std::size_t>(r)].load(std::memory_order_acquire); }
    int rows_in_table() const;

    int paths;
    std::vector<int16_t> rows;       // the rows each path has
    std::vector<float> failure_age;  // NaN for a path that succeeded
    std::vector<float> ages;         // the ages of the rows of a path that has them all

private:
    std::array<std::atomic<float*>, MAX_ROWS> rows_made{};
};

// The result of a complete table, its per-age figures worked out on `threads` threads.
// The rows a path stopped by its debts did not reach take its last net worth.
ChanceResult summarize_paths(PathTable& table, uint32_t seed, int threads);

}  // namespace qm
