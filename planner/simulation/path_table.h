#pragma once
// What the paths of a simulation leave, path by path, and what they say together.
#include <cstdint>
#include <vector>

#include "planner/simulation/chance.h"

namespace qm {

// A run visits ages 0 to 120 at most: 120 years, then the closing row.
constexpr int MAX_ROWS = 121;

struct PathTable {
    explicit PathTable(int paths)
        : paths(paths),
          nets(static_cast<std::size_t>(paths) * MAX_ROWS),
          rows(static_cast<std::size_t>(paths)),
          failure_age(static_cast<std::size_t>(paths)) {}

    int paths;
    std::vector<float> nets;         // path k's rows from nets[k * MAX_ROWS]
    std::vector<int16_t> rows;       // the rows each path has
    std::vector<float> failure_age;  // NaN for a path that succeeded
    std::vector<float> ages;         // the ages of the rows of a path that has them all

    float* nets_of(int k) { return nets.data() + static_cast<std::size_t>(k) * MAX_ROWS; }
};

// The result of a complete table, its per-age figures worked out on `threads` threads.
ChanceResult summarize_paths(const PathTable& table, uint32_t seed, int threads);

}  // namespace qm
