/*
 * Chains the scenario, planner and run resets, in that order, into one call.
 */
#include "support/state_fixture.h"

#include "planner/engine/run_state.h"
#include "planner/model/state.h"

namespace qm::test {

void reset_all_state() {
    reset_scenario_state();
    reset_planner_state();
    reset_run_state();
}

}  // namespace qm::test
