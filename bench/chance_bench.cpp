// Chance of success: paths per second on one core, on the bundled example and on the
// largest scenario the planner accepts (with fixed and with random rates); the wall time
// of 10,000 paths of the example on 1, 2, 4 and all cores and of 1,000,000 on all cores;
// the scaling of 100,000 paths of the largest scenario with random rates over 1, 2, 4 and
// 8 cores; the peak memory of the largest simulations.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/example_scenario.h"
#include "bench/largest_scenario.h"
#include "common/winsys/headless_platform.h"
#include "planner/model/scenario_files.h"
#include "planner/simulation/chance.h"
#include "planner/services/open_plan.h"
#include "support/open_plan_run.h"
#include "planner/simulation/parallel.h"

namespace qm {
namespace {

using test::simulate_open_plan;

constexpr int MILLION_PATHS = 1000000;

void build_largest_random() {
    bench::enter_scratch_directory();
    bench::build_largest_scenario_with_random_bounds();
}

// The process's peak resident memory so far.
double peak_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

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
    state.counters["threads"] = threads > 0 ? threads : threads_for(0, paths);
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

void BM_ChanceLargestRandomOneCore(benchmark::State& state) {
    build_largest_random();
    simulate(state, 500, 1);
}
BENCHMARK(BM_ChanceLargestRandomOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 paths of the example on 1, 2, 4 and all cores.
void BM_ChanceExample10000Paths(benchmark::State& state) {
    bench::read_example();
    simulate(state, 10000, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ChanceExample10000Paths)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(threads_for(0, MILLION_PATHS))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One million paths of the example on every core the process may use; peak_MB is the
// process's peak resident memory after them (run it on its own for the simulation's).
void BM_ChanceExampleMillionPaths(benchmark::State& state) {
    bench::read_example();
    simulate(state, MILLION_PATHS, 0);
    state.counters["peak_MB"] = peak_mb();
}
BENCHMARK(BM_ChanceExampleMillionPaths)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100,000 paths of the largest scenario with random rates on 1, 2, 4 and 8 cores: the
// time on n cores against the time on one gives the scaling.
void BM_ChanceLargestRandom100000Paths(benchmark::State& state) {
    build_largest_random();
    simulate(state, 100000, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ChanceLargestRandom100000Paths)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The largest simulation of the largest scenario, once: peak_MB as above.
void BM_ChanceLargest100000PathsPeakMemory(benchmark::State& state) {
    bench::enter_scratch_directory();
    bench::build_largest_scenario();
    simulate(state, 100000, 0);
    state.counters["peak_MB"] = peak_mb();
}
BENCHMARK(BM_ChanceLargest100000PathsPeakMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace qm
