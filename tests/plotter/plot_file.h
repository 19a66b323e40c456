#pragma once
// A plot data file as the planner writes it, with a chosen type, point and account count.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace qm::test {

struct PlotFile {
    int type = 1;
    int points = 12;
    int accounts = 2;
    float worth_shift = 0;  // added to the net worth of every point (negative: debts)
};

// Account a holds 1000 (a + 1) + 100 p at point p; point p is age 60 + p with
// investments of 20000 + 1000 p and a net worth of 30000 + 5000 p + worth_shift.
inline void write_plot_file(const std::string& path, const PlotFile& spec) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "%d\nFile: plan.ret\nDate: 3/5/26\nTime: 1:00:00 PM \n%.2f\n%d\n", spec.type,
                 static_cast<double>(spec.points), spec.accounts);
    for (int a = 0; a < spec.accounts; ++a) std::fprintf(f, "Account %d\n", a + 1);
    for (int p = 0; p < spec.points; ++p) {
        for (int a = 0; a < spec.accounts; ++a) std::fprintf(f, "%.2f\n", 1000.0 * (a + 1) + 100.0 * p);
        std::fprintf(f, "%.2f %.2f %.2f %.2f %.2f %.2f %.2f ", 60.0 + p, 20000.0 + 1000 * p, 500.0, 0.0, 0.0, 0.0,
                     30000.0 + 5000 * p + spec.worth_shift);
        std::fprintf(f, "%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", 9000.0, 1000.0, 8000.0,
                     0.0, 7000.0, 6000.0, 500.0, 300.0, 200.0, 0.0, 0.0, 0.0, 0.0);
    }
    std::fputs("Done\n899\n", f);
    std::fclose(f);
}

}  // namespace qm::test
