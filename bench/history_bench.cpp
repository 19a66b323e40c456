// The historical test: the whole test (every start year) of the bundled example and of the
// largest scenario the planner accepts, on one core and on all cores.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>

#include "bench/example_scenario.h"
#include "bench/largest_scenario.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"
#include "planner/simulation/history_test.h"

namespace qm {
namespace {

// Times the historical test on the global scenario, which the caller must load first. The options
// are built once, outside the timed loop, so each iteration repeats the same work.
void test_every_start_year(benchmark::State& state, int threads) {
    HistoryTestOptions o;
    o.threads = threads;
    o.run = window_run_options(RateSource::history);
    int years = 0;
    for (auto _ : state) {
        const HistoryTestResult r = run_history_test(scenario, o);
        if (r.years.empty()) state.SkipWithError("the scenario was refused");
        // Kept from the last iteration because the rate below needs it after the loop: 10
        // iterations of 100 start years count as 1000 items.
        years = static_cast<int>(r.years.size());
        benchmark::DoNotOptimize(r.successes);
    }
    state.SetItemsProcessed(state.iterations() * years);  // start years per second
    state.counters["start_years"] = years;
    // Shows the number requested, so the all-cores cases report 0 here.
    state.counters["threads"] = threads;
}

void BM_HistoryExampleOneCore(benchmark::State& state) {
    bench::read_example();
    test_every_start_year(state, 1);
}
BENCHMARK(BM_HistoryExampleOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HistoryExampleAllCores(benchmark::State& state) {
    bench::read_example();
    test_every_start_year(state, 0);
}
// Wall time is the measure because CPU time of the benchmark's own thread would leave out work
// done on other threads.
BENCHMARK(BM_HistoryExampleAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HistoryLargestOneCore(benchmark::State& state) {
    bench::enter_scratch_directory();
    bench::build_largest_scenario();
    test_every_start_year(state, 1);
}
BENCHMARK(BM_HistoryLargestOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HistoryLargestAllCores(benchmark::State& state) {
    // Does nothing if an earlier case already moved the process there; the scenario is still
    // rebuilt from a reset state.
    bench::enter_scratch_directory();
    bench::build_largest_scenario();
    test_every_start_year(state, 0);
}
BENCHMARK(BM_HistoryLargestAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace qm
