#include "planner/model/state.h"

#include "planner/model/scenario_ops.h"

namespace qm {

ScenarioState scenario;
PlannerState planner;

void reset_scenario_state() {
    scenario = ScenarioState{};
    init_all();
}

void reset_planner_state() { planner = PlannerState{}; }

}  // namespace qm
