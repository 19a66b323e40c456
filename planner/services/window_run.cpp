/*
 * Gathers the window's settings into one set of options and runs the open plan with them. The
 * do_vazaru overloads differ only in where the lines go and which rates apply; they meet in
 * run_open_plan, which adds the history, the output and the start-age dialog before calling
 * run_projection.
 */
#include "planner/services/window_run.h"

#include "common/base/clock.h"
#include "planner/engine/schedule_lines.h"
#include "planner/engine/start_age_dialog.h"
#include "planner/engine/utils.h"
#include "planner/services/open_plan.h"

namespace qm {

RunOptions window_run_options(RateSource rates) {
    RunOptions options;
    // The switches count as on only at exactly 1; another nonzero value is off.
    options.detailed = planner.do_detailed == 1;
    options.accounts = planner.show_accounts == 1;
    options.rates = rates;
    options.generator = &window_random;
    options.random_bounds = planner.bounds;
    options.now = local_now();
    options.b_mon = planner.b_mon;
    options.b_day = planner.b_day;
    options.plot_type = planner.plot_type;
    options.scenario_path = planner.szFName;
    return options;
}

namespace {

int16_t run_open_plan(HWND hDlg, LineSink& lines, RateSource rates, const HistoryRates* history = nullptr) {
    // The options point to this dialog and to the caller's sink, so both must outlive
    // run_projection.
    StartAgeDialog dialog;
    RunOptions options = window_run_options(rates);
    options.history = history;
    options.lines = &lines;
    options.start_age = &dialog;
    return run_projection(hDlg, scenario, run, options);
}

}  // namespace

int16_t do_vazaru(HWND hDlg, RateSource rates) {
    ListSink list(hDlg, SCHEDULE_LIST, planner.updown == 1);
    return run_open_plan(hDlg, list, rates);
}

int16_t do_vazaru(HWND hDlg, const HistoryRates& history) {
    ListSink list(hDlg, SCHEDULE_LIST, planner.updown == 1);
    return run_open_plan(hDlg, list, RateSource::history, &history);
}

int16_t do_vazaru(HWND hDlg, LineSink& output) { return run_open_plan(hDlg, output, RateSource::accounts); }

}  // namespace qm
