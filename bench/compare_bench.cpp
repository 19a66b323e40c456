// Comparing plans: the wall time of the table of four plans (the bundled example and three
// variants of it), its fixed-rate runs alone and with 1000 paths of each plan on all cores.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "planner/model/scenario_files.h"
#include "planner/simulation/compare.h"

namespace qm {
namespace {

std::vector<ComparedPlan> four_plans() {
    const Loaded<Plan> read = read_plan(QM_SOURCE_ROOT "/examples/retirement.ret");
    if (!read.value) std::abort();
    std::vector<ComparedPlan> plans;
    for (int k = 0; k < 4; ++k) {
        Plan p = *read.value;
        p.initial_values.end_age = p.initial_values.end_age - static_cast<float>(3 * k);
        plans.push_back({"plan.ret", p});
    }
    return plans;
}

void BM_CompareRunsOfFourPlans(benchmark::State& state) {
    const std::vector<ComparedPlan> plans = four_plans();
    const CompareOptions options;
    for (auto _ : state) benchmark::DoNotOptimize(compare_runs(plans, options).plans.size());
}
BENCHMARK(BM_CompareRunsOfFourPlans)->Unit(benchmark::kMicrosecond);

void BM_CompareFourPlansWithChances(benchmark::State& state) {
    const std::vector<ComparedPlan> plans = four_plans();
    CompareOptions options;
    options.paths = 1000;
    for (auto _ : state) {
        const CompareTable t = compare_plans(plans, options);
        if (!t.has_chances) state.SkipWithError("no chances");
        ++options.seed;
    }
    state.SetItemsProcessed(state.iterations() * 4 * options.paths);
}
BENCHMARK(BM_CompareFourPlansWithChances)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace qm
