/*
 * Holds no state itself; restores start-up values through the plan, print and clock resets.
 */
#include "planner/program_state.h"

#include "common/base/clock.h"
#include "common/print/printer.h"
#include "planner/services/open_plan.h"

namespace qm {

void reset_program_state() {
    reset_open_plan();
    reset_print_job();
    set_fixed_clock(std::nullopt);
}

}  // namespace qm
