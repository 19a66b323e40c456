/*
 * Resets the calling thread's scenario and planner state, replacing each whole.
 */
#include "planner/model/state.h"

#include "planner/model/scenario_ops.h"

namespace qm {

void reset_scenario_state() {
    scenario = ScenarioState{};
    init_all();
}

void reset_planner_state() { planner = PlannerState{}; }

}  // namespace qm
