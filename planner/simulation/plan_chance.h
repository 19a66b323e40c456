#pragma once
// The chance of success of a plan given as a value: the one place where the analyses of
// moved plans (safe spending, sensitivity) reach the simulation.
#include <atomic>
#include <optional>
#include <string>

#include "common/base/clock.h"
#include "planner/engine/run_state.h"
#include "planner/model/state.h"
#include "planner/simulation/chance.h"

namespace qm {

// What a simulation runs with besides the plan: the planner's settings (the finance.dat
// random bounds, the birthday), the run state a run starts from and the time, as the
// thread that made it saw them.
struct SimulationSettings {
    PlannerState planner;
    RunState run;
    LocalTime now;
};

SimulationSettings settings_of_this_thread();

// Why the plan cannot be simulated, as chance_refusal says it; none when it can.
std::optional<std::string> plan_refusal(const ScenarioState& plan, const SimulationSettings& settings);

// simulate_chance of the plan with the settings, on a thread of its own, so that the
// caller's records stay as they were.
ChanceResult simulate_plan(const ScenarioState& plan, const ChanceOptions& options, const SimulationSettings& settings,
                           std::atomic<int>* paths_done = nullptr, const std::atomic<bool>* cancel = nullptr);

// What the chance of a plan is measured on when moved plans are compared: every plan
// alike, so that the chance moves with the plan alone. The random paths of a seed are
// one basis; the historical test of the start years is another.
class ChanceBasis {
public:
    virtual ~ChanceBasis() = default;
    // The chance (0 to 1) of the plan; none once *cancel is true. *done counts the
    // basis's steps (paths, start years) from 0 while the plan is measured.
    virtual std::optional<double> chance_of(const ScenarioState& plan, std::atomic<int>* done,
                                            const std::atomic<bool>* cancel) const = 0;
    // What the results say it was: "10000 paths, seed 11".
    virtual std::string name() const = 0;
};

// The chance of success over random paths: simulate_plan with these options.
class RandomPathsBasis final : public ChanceBasis {
public:
    RandomPathsBasis(const ChanceOptions& options, const SimulationSettings& settings)
        : options_(options), settings_(settings) {}
    std::optional<double> chance_of(const ScenarioState& plan, std::atomic<int>* done,
                                    const std::atomic<bool>* cancel) const override;
    std::string name() const override;

private:
    ChanceOptions options_;
    SimulationSettings settings_;
};

}  // namespace qm
