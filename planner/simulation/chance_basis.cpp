/*
 * Turns the results of the random paths and of the historical test into one BasisChance, in the
 * same order for both: shortage of memory, then cancellation, then the share of successes.
 */
#include "planner/simulation/chance_basis.h"

#include "common/base/cfmt.h"

namespace qm {

BasisChance RandomPathsBasis::chance_of(const Plan& plan, std::atomic<int>* done,
                                        const std::atomic<bool>* cancel) const {
    const ChanceResult r = simulate_chance(plan, options_, done, cancel);
    // The fault text tells this apart from cancellation, which returns {} with neither a chance
    // nor a text.
    if (r.short_of_memory) return {std::nullopt, short_of_memory_text(options_.paths)};
    if (r.cancelled) return {};
    return {r.chance, ""};
}

std::string RandomPathsBasis::name() const { return cfmt("%d paths, seed %u", options_.paths, options_.seed); }

BasisChance HistoryBasis::chance_of(const Plan& plan, std::atomic<int>* done, const std::atomic<bool>* cancel) const {
    const HistoryTestResult r = run_history_test(plan, options_, done, cancel);
    if (r.short_of_memory) return {std::nullopt, history_short_of_memory_text(start_years(plan, options_.start_age))};
    if (r.cancelled) return {};
    return {r.success_share, ""};
}

std::string HistoryBasis::name() const { return cfmt("historical start years, stocks %g%%", options_.stocks_share); }

}  // namespace qm
