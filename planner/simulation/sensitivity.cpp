/*
 * Measures how far a plan's chance of success shifts when each assumption is moved alone.
 * find_sensitivity simulates the plan unchanged, then each moved copy with the same options, and
 * sorts the lines by their larger shift. The text form prints changes from the base, the CSV form
 * the chances themselves.
 */
#include "planner/simulation/sensitivity.h"

#include <algorithm>
#include <cmath>

#include "common/base/cfmt.h"
#include "common/base/csv_text.h"

namespace qm {

namespace {

double largest_change(const SensitivityLine& line, double base) {
    return std::max(std::fabs(line.minus - base), std::fabs(line.plus - base));
}

std::string points(double change) { return cfmt("%+.2f", 100.0 * change); }

}  // namespace

int sensitivity_simulations(const Plan& plan) {
    // Starts at 1 for the unmoved plan; the total must match the calls find_sensitivity makes, or
    // a progress bar would not end full.
    int simulations = 1;
    for (const Assumption& a : plan_assumptions(plan)) simulations += a.moves_down ? 2 : 1;
    return simulations;
}

SensitivityTable find_sensitivity(const Plan& plan, const ChanceOptions& options, std::atomic<int>* done,
                                  const std::atomic<bool>* cancel) {
    SensitivityTable table;
    table.paths = options.paths;
    table.seed = options.seed;
    bool stopped = false;
    std::string fault;
    const auto chance_of = [&](const Plan& p) {
        // After a stop the remaining calls return at once; their zeros never get out, as the table
        // is dropped below.
        if (stopped) return 0.0;
        const ChanceResult r = simulate_chance(p, options, nullptr, cancel);
        stopped = r.cancelled || r.short_of_memory;
        if (r.short_of_memory) fault = short_of_memory_text(options.paths);
        if (done) ++*done;
        return r.chance;
    };
    table.base = chance_of(plan);
    for (const Assumption& a : plan_assumptions(plan)) {
        // Both chances start at the base, so an assumption that only moves up counts a downward
        // change of 0 in the sort.
        SensitivityLine line{a.label, table.base, table.base, a.moves_down};
        if (a.moves_down) line.minus = chance_of(moved_plan(plan, a, -1));
        line.plus = chance_of(moved_plan(plan, a, +1));
        table.lines.push_back(line);
    }
    // A stop with a fault is not reported as cancelled.
    if (stopped) return SensitivityTable{0, options.paths, options.seed, {}, fault.empty(), fault};
    // Lines with equal changes keep the order of plan_assumptions.
    std::stable_sort(table.lines.begin(), table.lines.end(), [&](const SensitivityLine& x, const SensitivityLine& y) {
        return largest_change(x, table.base) > largest_change(y, table.base);
    });
    return table;
}

std::string sensitivity_text(const SensitivityTable& table) {
    std::string text =
        cfmt("Base chance of success: %.2f%%, %d paths, seed %u\n", 100.0 * table.base, table.paths, table.seed);
    text += cfmt("%-60s %8s %8s\n", "Assumption", "down", "up");
    // From a base of 0.5730, a plus of 0.5850 prints as +1.20 here and as 58.50 in the CSV.
    for (const SensitivityLine& line : table.lines)
        text +=
            cfmt("%-60s %8s %8s\n", line.label.c_str(), line.moves_down ? points(line.minus - table.base).c_str() : "-",
                 points(line.plus - table.base).c_str());
    return text;
}

std::string sensitivity_csv(const SensitivityTable& table) {
    std::string text = "assumption,minus,plus\n";
    text += cfmt("base,%.2f,%.2f\n", 100.0 * table.base, 100.0 * table.base);
    for (const SensitivityLine& line : table.lines)
        text += csv_field(line.label) + "," + (line.moves_down ? cfmt("%.2f", 100.0 * line.minus) : "") +
                cfmt(",%.2f\n", 100.0 * line.plus);
    return text;
}

}  // namespace qm
