#pragma once
// The projection run: one call projects the scenario in memory year by year.
#include <cstdint>

#include "common/winsys/handles.h"
#include "planner/engine/run_output.h"

namespace qm {

// Run modes.
constexpr int16_t RUN_LIST = 0;      // list 101 of hDlg only
constexpr int16_t RUN_SCHEDULE = 1;  // also the schedule file of the output set-up
constexpr int16_t RUN_PRINT = 2;     // also the print file of the output set-up

// One projection run. Returns 1 after a completed run, 0 when it ended at start-up
// (a message has been shown, or the output set-up was cancelled).
int16_t do_vazaru(HWND hDlg, int16_t mode);

// Whether a run of the scenario as it stands would ask for a start age.
bool start_age_prompt_needed();

}  // namespace qm
