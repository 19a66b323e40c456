/*
 * Runs each part's own reset in turn, the planner after the scenario so that init_all's increment
 * of scenarios_taken_up is cleared too.
 */
#include "planner/program_state.h"

#include "common/base/clock.h"
#include "common/base/rand15.h"
#include "common/print/printer.h"
#include "planner/engine/run_state.h"
#include "planner/model/state.h"

namespace qm {

void reset_program_state() {
    reset_scenario_state();
    reset_planner_state();
    reset_run_state();
    reset_print_job();
    reset_rand15();
    set_fixed_clock(std::nullopt);
}

}  // namespace qm
