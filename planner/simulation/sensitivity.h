#pragma once
// The sensitivity of a plan's chance of success: the chance with each main assumption
// moved on its own (plan_assumptions), every simulation with the same paths and seed,
// in a table sorted by the larger of each row's two changes, largest first.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "planner/simulation/chance.h"
#include "planner/simulation/plan_moves.h"

namespace qm {

struct SensitivityLine {
    std::string label;
    double minus = 0;  // the chance (0 to 1) with the assumption moved down; the base chance
                       // for one that only moves up
    double plus = 0;   // and moved up
    bool moves_down = true;
};

struct SensitivityTable {
    double base = 0;  // the plan's own chance
    int paths = 0;
    uint32_t seed = 0;
    std::vector<SensitivityLine> lines;  // largest change first
    bool cancelled = false;              // nothing else is set then
    std::string fault;                   // why a simulation could not be had: nothing else is set either
};

// The simulations a table of the plan makes: the plan's own, then one or two per assumption.
int sensitivity_simulations(const Plan& plan);

// *done counts the simulations done, for a progress bar.
SensitivityTable find_sensitivity(const Plan& plan, const ChanceOptions& options, std::atomic<int>* done = nullptr,
                                  const std::atomic<bool>* cancel = nullptr);

// "Base chance of success: 57.30%, 10000 paths, seed 11", then a header line and one line
// per assumption: its label and the changes in points with two decimals ("+1.20"; "-"
// for an assumption that only moves up).
std::string sensitivity_text(const SensitivityTable& table);

// The table as CSV: "assumption,minus,plus" with the chances in per cent (minus empty for
// an assumption that only moves up), the base chance first as the row "base".
std::string sensitivity_csv(const SensitivityTable& table);

}  // namespace qm
