#pragma once
// The planner at program start, in one call: every value that the planner keeps from one
// command to the next goes back to what it is when the program starts.
namespace qm {

// Clears the window's open plan, the planner's own state, the last run's state and the
// window's generator (planner/services/open_plan.h), the print job and the fixed clock
// (the real clock runs again: a test fixes its time after the reset). The back ends
// (window system, print system, settings file) are no program state: each is installed
// by a guard that removes it again.
void reset_program_state();

}  // namespace qm
