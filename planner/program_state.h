#pragma once
// The planner at program start, in one call: every value that the planner keeps from one
// command to the next goes back to what it is when the program starts.
namespace qm {

// Clears the scenario, the planner's own state and the run state (planner/model/state.h,
// planner/engine/run_state.h), the print job, the random generator's state and the fixed
// clock (the real clock runs again: a test fixes its time after the reset).
// The back ends (window system, print system, settings file) and the output of a saving
// or printing run (UseRunOutput) are no program state: each is installed by a guard that
// removes it again.
void reset_program_state();

}  // namespace qm
