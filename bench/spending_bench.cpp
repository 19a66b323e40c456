// Safe spending and sensitivity of the bundled example at 10,000 paths on all cores, and
// how soon a cancel ends each.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "common/winsys/headless_platform.h"
#include "planner/model/scenario_files.h"
#include "planner/program_state.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"
#include "planner/simulation/safe_spending.h"
#include "planner/simulation/sensitivity.h"

namespace qm {
namespace {

Plan example() {
    reset_program_state();
    HeadlessPlatform quiet;
    planner.szFName = QM_SOURCE_ROOT "/examples/retirement.ret";
    if (get_vazaru() != 1) std::abort();
    return scenario;
}

// The window's simulation: its random bounds, date and birthday.
ChanceOptions ten_thousand_paths(uint32_t seed) {
    ChanceOptions o;
    o.paths = SPENDING_DEFAULT_PATHS;
    o.seed = seed;
    o.run = window_run_options(RateSource::random);
    return o;
}

// trials is the number of simulations a search made.
void BM_SafeSpendingExample10000Paths(benchmark::State& state) {
    const Plan plan = example();
    const SpendingEvents events = *spending_events(plan, 0, nullptr);
    uint32_t seed = 11;
    std::size_t trials = 0;
    for (auto _ : state) {
        const SpendingAnswer a = find_safe_spending(plan, events, SPENDING_DEFAULT_TARGET, ten_thousand_paths(seed++));
        if (a.search.outcome != SpendingOutcome::found) state.SkipWithError("no answer");
        trials = a.search.trials.size();
    }
    state.counters["trials"] = static_cast<double>(trials);
}
BENCHMARK(BM_SafeSpendingExample10000Paths)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SensitivityExample10000Paths(benchmark::State& state) {
    const Plan plan = example();
    uint32_t seed = 11;
    for (auto _ : state) {
        const SensitivityTable t = find_sensitivity(plan, ten_thousand_paths(seed++));
        benchmark::DoNotOptimize(t.base);
        state.counters["rows"] = static_cast<double>(t.lines.size());
    }
}
BENCHMARK(BM_SensitivityExample10000Paths)->Unit(benchmark::kMillisecond)->UseRealTime();

// The time from setting the cancel flag to the return, in the middle of a simulation:
// run(cancel, started) runs the work, setting started once a simulation is half done.
template <class Run>
void time_cancel(benchmark::State& state, const Run& run) {
    for (auto _ : state) {
        state.PauseTiming();
        std::atomic<bool> cancel{false};
        std::atomic<bool> started{false};
        std::thread work([&] { run(cancel, started); });
        while (!started) std::this_thread::yield();
        state.ResumeTiming();
        cancel = true;
        work.join();
    }
}

// Cancelled halfway through the first trial's paths.
void BM_SafeSpendingCancel(benchmark::State& state) {
    const Plan plan = example();
    const SpendingEvents events = *spending_events(plan, 0, nullptr);
    std::atomic<int> steps{0};
    time_cancel(state, [&](const std::atomic<bool>& cancel, std::atomic<bool>& started) {
        steps = 0;
        std::thread half([&] {
            while (steps < SPENDING_DEFAULT_PATHS / 2) std::this_thread::yield();
            started = true;
        });
        find_safe_spending(plan, events, SPENDING_DEFAULT_TARGET, ten_thousand_paths(1), &steps, &cancel);
        half.join();
    });
}
BENCHMARK(BM_SafeSpendingCancel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Cancelled once three simulations are done.
void BM_SensitivityCancel(benchmark::State& state) {
    const Plan plan = example();
    std::atomic<int> done{0};
    time_cancel(state, [&](const std::atomic<bool>& cancel, std::atomic<bool>& started) {
        done = 0;
        std::thread half([&] {
            while (done < 3) std::this_thread::yield();
            started = true;
        });
        find_sensitivity(plan, ten_thousand_paths(1), &done, &cancel);
        half.join();
    });
}
BENCHMARK(BM_SensitivityCancel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
}  // namespace qm
