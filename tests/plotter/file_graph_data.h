#pragma once
// The files of graphs 7 to 9 as the planner writes them, with values whose place on the
// graph is easy to tell: two plans, three start years, three assumptions.
#include <gtest/gtest.h>

#include <string>

#include "plotdata/compare_file.h"
#include "plotdata/history_file.h"
#include "plotdata/sensitivity_file.h"

namespace qm::test {

// Twelve ages from 60: "early.ret" at 100000 throughout, "late plan.ret" at 300000 from
// age 63 on (it does not reach 60 to 62).
inline CompareData two_plans() {
    CompareData d;
    d.names = {"early.ret", "late plan.ret"};
    for (int i = 0; i < 12; ++i) {
        CompareRow r{60.0f + static_cast<float>(i), {100000.0f, std::nullopt}};
        if (i >= 3) r.worth[1] = 300000.0f;
        d.rows.push_back(r);
    }
    return d;
}

// Twelve ages from 65: 1929 fails at 70 and stops after it, at 100000 until then; 1930
// and 1931 succeed at 300000 and 400000. The median path is 300000 at every age.
inline HistoryData three_years() {
    HistoryData d;
    d.stocks = 62.5f;
    for (int i = 0; i < 12; ++i) d.ages.push_back(65.0f + static_cast<float>(i));
    HistoryFileYear failed{1929, false, 70.0f, {}};
    HistoryFileYear middle{1930, true, std::nullopt, {}};
    HistoryFileYear top{1931, true, std::nullopt, {}};
    for (int i = 0; i < 12; ++i) {
        failed.worth.push_back(i <= 5 ? std::optional<float>(100000) : std::nullopt);
        middle.worth.push_back(300000.0f);
        top.worth.push_back(400000.0f);
    }
    d.years = {failed, middle, top};
    return d;
}

// Base 90.02 %; the axis runs from 80 % to 96 % in steps of 2.
inline SensitivityData three_assumptions() {
    SensitivityData d;
    d.base = 0.9002;
    d.paths = 10000;
    d.seed = 11;
    d.rows = {{"Tax rate +/-5 points", 0.95, 0.81},
              {"Inflation rate +/-1 point", 0.85, 0.94},
              {"Living five years longer", 0.8, 0.8}};
    return d;
}

inline void write_compare(const std::string& path, const CompareData& d = two_plans()) {
    std::string why;
    ASSERT_TRUE(write_compare_file(path, d, &why)) << why;
}
inline void write_history(const std::string& path, const HistoryData& d = three_years()) {
    std::string why;
    ASSERT_TRUE(write_history_file(path, d, &why)) << why;
}
inline void write_sensitivity(const std::string& path, const SensitivityData& d = three_assumptions()) {
    std::string why;
    ASSERT_TRUE(write_sensitivity_file(path, d, &why)) << why;
}

}  // namespace qm::test
