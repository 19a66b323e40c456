/*
 * Run reads the stocks share, asks whether the plan can be tested, then starts run_history_test on
 * a worker thread through work_. The thread leaves its outcome in tested_; tick polls for the end
 * and copies a complete test into result_. What the dialog shows, graphs and saves comes from
 * result_, and show_result redraws it, ending with enable, which sets the buttons from
 * work_.running() and result_. A new run empties result_ first, so a cancelled or failed run
 * leaves no table behind.
 */
#include "planner/dialogs/history_dialog.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "planner/dialogs/background_work.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/result_dialog.h"
#include "planner/dialogs/table_outputs.h"
#include "planner/engine/history_rates.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"
#include "planner/simulation/history_graph.h"
#include "planner/simulation/history_test.h"
#include "plotdata/plot_reader.h"

namespace qm {

namespace {

constexpr int STOCKS_CHARS = 12;          // the field is read into a buffer longer than any share it takes
constexpr int START_YEAR_GRAPH_TYPE = 8;  // the plotter's "Net worth by start year"
constexpr const char* CAPTION = "Historical Test";

// The table's column labels: the first line of any table.
std::vector<std::string> table_header() { return {lines_of(history_table(HistoryTestResult{})).front()}; }

// One opening's state. Two results are kept apart because the thread may be writing tested_ while
// the dialog draws from result_, so no lock is needed as long as tested_ is left alone during a
// run.
class HistoryDialog : public ResultDialog {
public:
    HistoryDialog() : ResultDialog({HT_RUN, HT_CANCEL, HT_GRAPH, HT_SAVE, HT_HELP, HT_OK, HT_TIMER, HELP_HISTORY}) {}

private:
    BackgroundWork& work() override { return work_; }

    void open(HWND hDlg) override {
        // At most 11 characters can be typed, one fewer than the size the field is read with, so a
        // text is not cut short when read.
        platform().LimitDlgItemText(hDlg, HT_STOCKS, STOCKS_CHARS - 1);
        platform().SetDlgItemText(hDlg, HT_STOCKS, cfmt("%g", DEFAULT_STOCKS_SHARE));
        show_result(hDlg);
    }

    // The field, then the plan; a refusal starts nothing and keeps the result shown.
    std::optional<HistoryTestOptions> options(HWND hDlg) {
        const std::optional<float> share = parse_stocks_share(platform().GetDlgItemText(hDlg, HT_STOCKS, STOCKS_CHARS));
        if (!share) {
            platform().MessageBox(hDlg, "Stocks share must be a number from 0 to 100.", "Stocks Error!",
                                  MB_OK | MB_ICONEXCLAMATION);
            return std::nullopt;
        }
        // Asked here, on the dialog's own thread, so that a plan that cannot be tested is refused
        // before the old result is cleared. The reason comes without its full stop, which the
        // message adds.
        if (const auto why = history_refusal(scenario)) {
            stop_message(hDlg, "The plan cannot be tested: " + *why + ".", CAPTION);
            return std::nullopt;
        }
        HistoryTestOptions o;
        o.stocks_share = *share;
        o.run = window_run_options(RateSource::history);
        return o;
    }

    void start(HWND hDlg) override {
        const std::optional<HistoryTestOptions> o = options(hDlg);
        if (!o) return;
        // Cleared before the thread starts: Graph and Save then have nothing to work on until a
        // complete test replaces it.
        result_.reset();
        show_result(hDlg);
        // Set before the start, since it is the progress bar's range and say_short_of_memory needs
        // it when the start itself fails.
        years_ = start_years(scenario);
        // The testing thread works on its own copy of the open plan.
        const bool started =
            work_.start(hDlg, years_,
                        [this, options = *o, plan = scenario](std::atomic<int>& done, const std::atomic<bool>& cancel) {
                            // Runs on the worker thread. Options and plan are the lambda's own
                            // copies, while tested_ belongs to the dialog and must not be read
                            // until work_.tick reports the end.
                            tested_ = run_history_test(plan, options, &done, &cancel);
                        });
        if (!started) {
            say_short_of_memory(hDlg);
            return;
        }
        // The show_result above ran before the thread existed and so left Run enabled; this second
        // call turns the field and Run off for the length of the test.
        enable(hDlg);
    }

    void tick(HWND hDlg) override {
        // False while there is nothing to collect, and tested_ must not be touched then.
        if (!work_.tick(hDlg)) return;
        // Checked before the copy below, so that a test that ran out of memory never becomes the
        // result shown.
        if (tested_.short_of_memory) {
            say_short_of_memory(hDlg);
            return;
        }
        // A cancelled test covers just some of the start years and is dropped, leaving result_
        // empty since start. The copy keeps the shown result independent of tested_, which the
        // next run overwrites.
        if (!tested_.cancelled) result_ = tested_;
        show_result(hDlg);
    }

    void cancel(HWND hDlg) override {
        work_.cancel(hDlg);
        show_result(hDlg);
    }

    // The test could not be had: nothing is shown, and the plan is as it was.
    void say_short_of_memory(HWND hDlg) {
        // Puts the bar back to none of the start years done, as a failed test may have moved it
        // part of the way.
        platform().SetProgress(hDlg, HT_PROGRESS, 0, years_);
        stop_message(hDlg, history_short_of_memory_text(years_), CAPTION);
        show_result(hDlg);
    }

    // Must be called after each change to work_ or result_. Graph and Save need both an idle
    // thread and a result; the share and Run need just the idle thread.
    void enable(HWND hDlg) {
        const bool idle = !work_.running();
        for (int id : {HT_STOCKS, HT_RUN}) platform().EnableDlgItem(hDlg, id, idle);
        for (int id : {HT_GRAPH, HT_SAVE}) platform().EnableDlgItem(hDlg, id, idle && result_.has_value());
    }

    void show_result(HWND hDlg) {
        Platform& p = platform();
        // Emptied first, or the rows of a new result would be added below the old ones.
        p.ListResetContent(hDlg, HT_TABLE);
        if (result_) {
            // success_share is a fraction: 0.875 shows as "87.5%".
            p.SetDlgItemText(hDlg, HT_SUCCESS, cfmt("%.1f%%", 100.0 * result_->success_share));
            std::string summary = history_summary(*result_);
            // Drops one closing line break, which would otherwise show as an empty last line.
            if (!summary.empty() && summary.back() == '\n') summary.pop_back();
            p.SetDlgItemText(hDlg, HT_SUMMARY, summary);
            const std::vector<std::string> table = lines_of(history_table(*result_));
            for (std::size_t k = 1; k < table.size(); ++k) p.ListAddString(hDlg, HT_TABLE, table[k]);
        } else {
            p.SetDlgItemText(hDlg, HT_SUCCESS, "");
            p.SetDlgItemText(hDlg, HT_SUMMARY, "");
        }
        enable(hDlg);
    }

    // The plotter reads the start-year file beside its plot data file in the working directory.
    void graph(HWND hDlg) override {
        if (!result_) return;
        // The path is passed on and the file written from result_ by the lambda, which reports a
        // failure through its return value and why.
        graph_from_file(hDlg, history_file_beside(PLOT_FILE_NAME), START_YEAR_GRAPH_TYPE,
                        [&](const std::string& path, std::string* why) {
                            return write_start_year_graph(path, *result_, why);
                        });
    }

    void save(HWND hDlg) override {
        if (!result_) return;
        save_csv_as(hDlg, csv_spec_,
                    [&](const std::string& path, std::string* why) { return write_history_csv(path, *result_, why); });
    }

    HistoryTestResult tested_;                 // the thread's, read once it is joined
    std::optional<HistoryTestResult> result_;  // the last complete test's, shown
    int years_ = 0;                            // the start years of the test under way
    std::string csv_spec_ = "./*.csv";
    // Last, so that a thread still at work ends before what it writes into goes.
    BackgroundWork work_{HT_PROGRESS, HT_TIMER, HT_TICK_MS};
};

}  // namespace

const DialogTemplate& history_template() {
    static const DialogTemplate templ = [] {
        // The labels come from the same history_table that makes the rows, here with an empty
        // result, so headings and rows cannot drift apart.
        ControlSpec table = column_list(HT_TABLE, 0, 330, 120, table_header());
        table.label = "Start years";
        DialogTemplate t;
        t.name = "history";
        t.caption = CAPTION;
        t.controls = {ControlSpec(HT_STOCKS, ControlKind::Edit, "", 0, "Stocks share (%)"),
                      ControlSpec(HT_RUN, ControlKind::DefButton, "&Run"),
                      ControlSpec(HT_CANCEL, ControlKind::Button, "&Cancel"),
                      ControlSpec(HT_PROGRESS, ControlKind::Progress, "", 0, "Start years run"),
                      ControlSpec(HT_SUCCESS, ControlKind::Static, "", SS_LARGE, "Historical success"),
                      ControlSpec(HT_SUMMARY, ControlKind::Static, "", 0, "Summary"),
                      table,
                      ControlSpec(HT_GRAPH, ControlKind::Button, "&Graph"),
                      ControlSpec(HT_SAVE, ControlKind::Button, "&Save"),
                      ControlSpec(HT_HELP, ControlKind::Button, "&Help"),
                      ControlSpec(HT_OK, ControlKind::Button, "&OK")};
        t.help_command = HT_HELP;
        return t;
    }();
    return templ;
}

// The temporary lives until show_modal returns, so each opening starts without a result and the
// last one goes with the dialog.
int16_t DoHistoryDlg(HWND hWnd) { return HistoryDialog().show_modal(history_template(), hWnd); }

}  // namespace qm
