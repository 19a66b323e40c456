#pragma once
// The window's runs of its open plan: the options the window has set (detailed results,
// accounts shown, finance.dat's bounds, the birthday of the file read), its generator,
// the clock now, and the start-age dialog for a plan whose start age cannot be used.
// The run's state stays as the window's last run.
#include <cstdint>

#include "common/winsys/handles.h"
#include "planner/engine/history_rates.h"
#include "planner/engine/run_sink.h"
#include "planner/engine/run_state.h"
#include "planner/services/open_plan.h"

namespace qm {

// The window's options for a run of the open plan, without its lines and start-age
// answer (a simulation gives each path its own).
RunOptions window_run_options(RateSource rates = RateSource::accounts);

// A run of the open plan into list 101 of hDlg (a dialog without the list makes a run
// that only writes the plot data file), or into an output its caller set up (a schedule
// file, a print file), which the run opens at its start-up and closes at its end.
// Returns as run_projection.
int16_t do_vazaru(HWND hDlg, RateSource rates = RateSource::accounts);
// A run into the list with the rates of those historical years.
int16_t do_vazaru(HWND hDlg, const HistoryRates& history);
int16_t do_vazaru(HWND hDlg, LineSink& output);

}  // namespace qm
