/*
 * Gives a plan passed as a value to simulation code that takes no plan argument. Each call starts
 * a thread, copies the plan and settings into the records the simulation reads there, runs one
 * piece of work and waits for it, so calls block until the result is ready. RandomPathsBasis
 * builds on the same path with options fixed at construction.
 */
#include "planner/simulation/plan_chance.h"

#include <thread>

#include "common/base/cfmt.h"

namespace qm {

namespace {

// Runs work on a new thread whose records are the plan and the settings.
template <class Work>
void on_plan_thread(const ScenarioState& plan, const SimulationSettings& settings, const Work& work) {
    std::thread worker([&] {
        // All four must be set before work runs, since the work is handed none of them.
        scenario = plan;
        planner = settings.planner;
        run = settings.run;
        set_fixed_clock(settings.now);
        work();
    });
    // The join must come before returning: the thread holds references to the arguments and to the
    // caller's result.
    worker.join();
}

}  // namespace

SimulationSettings settings_of_this_thread() { return SimulationSettings{planner, run, local_now()}; }

std::optional<std::string> plan_refusal(const ScenarioState& plan, const SimulationSettings& settings) {
    std::optional<std::string> why;
    on_plan_thread(plan, settings, [&] { why = chance_refusal(); });
    return why;
}

ChanceResult simulate_plan(const ScenarioState& plan, const ChanceOptions& options, const SimulationSettings& settings,
                           std::atomic<int>* paths_done, const std::atomic<bool>* cancel) {
    ChanceResult result;
    on_plan_thread(plan, settings, [&] { result = simulate_chance(options, paths_done, cancel); });
    return result;
}

std::optional<double> RandomPathsBasis::chance_of(const ScenarioState& plan, std::atomic<int>* done,
                                                  const std::atomic<bool>* cancel) const {
    const ChanceResult r = simulate_plan(plan, options_, settings_, done, cancel);
    if (r.cancelled) return std::nullopt;
    return r.chance;
}

std::string RandomPathsBasis::name() const { return cfmt("%d paths, seed %u", options_.paths, options_.seed); }

}  // namespace qm
