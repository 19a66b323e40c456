#pragma once
// The safe spending of a plan: the largest whole amount a year that its withdrawals can
// take with a chance of success of at least the target, every trial simulated with the
// same paths and seed, and how the command line and the window say it.
#include <atomic>
#include <cstdint>
#include <string>

#include "planner/simulation/chance_basis.h"
#include "planner/simulation/plan_moves.h"
#include "planner/simulation/spending_search.h"

namespace qm {

constexpr double SPENDING_DEFAULT_TARGET = 90;  // per cent
constexpr int SPENDING_DEFAULT_PATHS = 10000;

struct SpendingAnswer {
    SpendingSearch search;
    SpendingEvents events;
    float age = 0;      // the start age of the withdrawal whose amount is the answer
    double target = 0;  // per cent
    std::string basis;  // ChanceBasis::name
    std::string fault;  // why a trial's chance could not be had (the search is then cancelled)
};

// Searches the amounts of events in plan (target in per cent, above 0 and at most 100),
// each trial's chance measured on the basis; the answer's search is cancelled once
// *cancel is true. *steps_done counts the basis's steps (paths) of the trial running,
// from 0 for each trial, for a progress bar.
SpendingAnswer find_safe_spending(const Plan& plan, const SpendingEvents& events, double target,
                                  const ChanceBasis& basis, std::atomic<int>* steps_done = nullptr,
                                  const std::atomic<bool>* cancel = nullptr);
// The same over the random paths of the options.
SpendingAnswer find_safe_spending(const Plan& plan, const SpendingEvents& events, double target,
                                  const ChanceOptions& options, std::atomic<int>* steps_done = nullptr,
                                  const std::atomic<bool>* cancel = nullptr);

// "Safe spending: 61,400 a year at age 65 (chance 90.02%; 61,401 gives 89.99%), 10000
// paths, seed 11" and "\n", with a second line when the chance did not fall as the
// amount grew; a line each for no amount and every amount meeting the target, and for a
// search cancelled or stopped by its fault.
std::string spending_summary(const SpendingAnswer& answer);

// One line per trial in the order tried: "trial 3: 61,400 a year, chance 90.02% (meets)".
std::string spending_log(const SpendingAnswer& answer);

// A whole amount with a comma between each three digits: "61,400".
std::string whole_amount_text(long long amount);

}  // namespace qm
