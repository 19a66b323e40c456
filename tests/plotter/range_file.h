#pragma once
// A range file as the planner writes it: `ages` ages from 60 with the given percentiles,
// each rising by `rise` a year.
#include <gtest/gtest.h>

#include <string>

#include "plotdata/range_file.h"

namespace qm::test {

struct RangeFileShape {
    int ages = 12;
    float p10 = 100000, p25 = 200000, p50 = 300000, p75 = 400000, p90 = 500000;
    float rise = 0;
};

inline RangeData range_data(const RangeFileShape& shape) {
    RangeData d;
    d.paths = 1000;
    d.seed = 11;
    d.chance = 0.573;
    for (int i = 0; i < shape.ages; ++i) {
        const float up = shape.rise * static_cast<float>(i);
        d.rows.push_back({60.0f + static_cast<float>(i), shape.p10 + up, shape.p25 + up, shape.p50 + up, shape.p75 + up,
                          shape.p90 + up, 1.0f - 0.05f * static_cast<float>(i)});
    }
    return d;
}

inline void write_range(const std::string& path, const RangeFileShape& shape = {}) {
    std::string why;
    ASSERT_TRUE(write_range_file(path, range_data(shape), &why)) << why;
}

}  // namespace qm::test
