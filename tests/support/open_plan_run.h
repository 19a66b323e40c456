#pragma once
// Runs and simulations of the window's open plan with the window's options, as the
// window makes them, with a sink of the test's own.
#include <atomic>
#include <cstdint>

#include "common/winsys/handles.h"
#include "planner/engine/utils.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"
#include "planner/simulation/chance.h"

namespace qm::test {

inline int16_t run_open_plan(HWND owner, LineSink& lines, StartAgeAnswerer& start_age,
                             RateSource rates = RateSource::accounts) {
    RunOptions options = window_run_options(rates);
    options.lines = &lines;
    options.start_age = &start_age;
    return run_projection(owner, scenario, run, options);
}

// A simulation of the open plan with the window's options, as the chance dialog makes it.
inline ChanceResult simulate_open_plan(ChanceOptions options, std::atomic<int>* paths_done = nullptr,
                                       const std::atomic<bool>* cancel = nullptr) {
    options.run = window_run_options(RateSource::random);
    return simulate_chance(scenario, options, paths_done, cancel);
}

}  // namespace qm::test
