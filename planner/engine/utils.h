#pragma once
// The projection run: one call projects the scenario in memory year by year.
#include <cstdint>
#include <optional>
#include <string>

#include "common/winsys/handles.h"
#include "planner/engine/history_rates.h"
#include "planner/engine/run_output.h"
#include "planner/engine/run_sink.h"

namespace qm {

// Run modes.
constexpr int16_t RUN_LIST = 0;      // list 101 of hDlg
constexpr int16_t RUN_SCHEDULE = 1;  // the schedule file of the output set-up
constexpr int16_t RUN_PRINT = 2;     // the print file of the output set-up

// One projection run. Its lines go to list 101 of hDlg in mode 0 (a dialog without the
// list makes a run that only writes the plot data file) and to the output provided by
// UseRunOutput in modes 1 and 2; the start-age dialog asks for a start age when the
// scenario's cannot be used. Returns 1 after a completed run, 0 when it ended at
// start-up (a message has been shown, or the output set-up was cancelled).
// With history, the run takes those historical rates from the start age on.
int16_t do_vazaru(HWND hDlg, int16_t mode, const HistoryRates* history = nullptr);

// The run itself: its lines go to `lines`, its start-age question to `start_age`, and
// owner owns its messages; history as for do_vazaru. Returns as do_vazaru.
int16_t run_projection(HWND owner, LineSink& lines, StartAgeAnswerer& start_age, const HistoryRates* history = nullptr);

// Whether a run of the scenario as it stands would ask for a start age.
bool start_age_prompt_needed();

// Why a run of the scenario as it stands would end before its first year, as the message
// the run shows (its text and caption); none when its ages and debts can be projected.
struct RunRefusal {
    std::string text;
    const char* caption;
};
std::optional<RunRefusal> run_refusal();

}  // namespace qm
