// Chance of success: paths per second on one core, on the bundled example and on the
// largest scenario the planner accepts; the wall time of 10,000 paths of the example on
// 1, 2, 4 and all cores; the peak memory of 100,000 paths of the largest scenario.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <thread>

#include "bench/example_scenario.h"
#include "bench/largest_scenario.h"
#include "planner/services/open_plan.h"
#include "planner/simulation/chance.h"
#include "support/open_plan_run.h"

namespace qm {
namespace {

using test::simulate_open_plan;

void simulate(benchmark::State& state, int paths, int threads) {
    ChanceOptions o;
    o.paths = paths;
    o.threads = threads;
    for (auto _ : state) {
        const ChanceResult r = simulate_open_plan(o);
        if (r.paths != paths) state.SkipWithError("the scenario was refused");
        benchmark::DoNotOptimize(r.chance);
        ++o.seed;
    }
    state.SetItemsProcessed(state.iterations() * paths);
    state.counters["threads"] = threads;
}

// items_per_second is paths per second on one core.
void BM_ChanceExampleOneCore(benchmark::State& state) {
    bench::read_example();
    simulate(state, 10000, 1);
}
BENCHMARK(BM_ChanceExampleOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChanceLargestOneCore(benchmark::State& state) {
    bench::enter_scratch_directory();
    bench::build_largest_scenario();
    simulate(state, 200, 1);
}
BENCHMARK(BM_ChanceLargestOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 paths of the example on 1, 2, 4 and all cores.
void BM_ChanceExample10000Paths(benchmark::State& state) {
    bench::read_example();
    simulate(state, 10000, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ChanceExample10000Paths)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency()))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The largest simulation of the largest scenario, once: peak_MB is the process's peak
// resident memory after it.
void BM_ChanceLargest100000PathsPeakMemory(benchmark::State& state) {
    bench::enter_scratch_directory();
    bench::build_largest_scenario();
    simulate(state, CHANCE_MAX_PATHS, 0);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ChanceLargest100000PathsPeakMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace qm
