#include "planner/dialogs/history_dialog.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/result_dialog.h"
#include "planner/dialogs/result_texts.h"
#include "planner/engine/history_rates.h"
#include "planner/services/help_topics.h"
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

class HistoryDialog : public ResultDialog<HistoryTestResult> {
public:
    HistoryDialog()
        : ResultDialog(history_template(), {{HT_STOCKS},
                                            HT_RUN,
                                            HT_CANCEL,
                                            HT_GRAPH,
                                            HT_SAVE,
                                            HT_HELP,
                                            HT_OK,
                                            HT_PROGRESS,
                                            HT_SUCCESS,
                                            HT_SUMMARY,
                                            HT_TABLE,
                                            HT_TIMER,
                                            HT_TICK_MS,
                                            HELP_HISTORY}) {}

private:
    void fill_fields(HWND hDlg) override {
        platform().LimitDlgItemText(hDlg, HT_STOCKS, STOCKS_CHARS - 1);
        platform().SetDlgItemText(hDlg, HT_STOCKS, cfmt("%g", DEFAULT_STOCKS_SHARE));
    }

    // The field, then the plan.
    std::optional<Start> start_from_fields(HWND hDlg) override {
        const std::optional<float> share = parse_stocks_share(platform().GetDlgItemText(hDlg, HT_STOCKS, STOCKS_CHARS));
        if (!share) {
            platform().MessageBox(hDlg, "Stocks share must be a number from 0 to 100.", "Stocks Error!",
                                  MB_OK | MB_ICONEXCLAMATION);
            return std::nullopt;
        }
        if (const auto why = history_refusal(scenario)) {
            stop_message(hDlg, "The plan cannot be tested: " + *why + ".", CAPTION);
            return std::nullopt;
        }
        HistoryTestOptions o;
        o.stocks_share = *share;
        o.run = window_run_options(RateSource::history);
        // The testing thread works on its own copy of the open plan.
        return Start{start_years(scenario),
                     [o, plan = scenario](std::atomic<int>& done, const std::atomic<bool>& cancel) {
                         return run_history_test(plan, o, &done, &cancel);
                     }};
    }

    bool cancelled(const HistoryTestResult& r) const override { return r.cancelled; }
    bool short_of_memory(const HistoryTestResult& r) const override { return r.short_of_memory; }
    std::string short_of_memory_text(int years) const override { return history_short_of_memory_text(years); }
    std::string figure(const HistoryTestResult& r) const override { return cfmt("%.1f%%", 100.0 * r.success_share); }
    std::string summary(const HistoryTestResult& r) const override { return history_summary(r); }
    std::string table(const HistoryTestResult& r) const override { return history_table(r); }

    // The plotter reads the start-year file beside its plot data file in the working directory.
    void graph(HWND hDlg, const HistoryTestResult& r) override {
        show_in_plotter(
            hDlg, history_file_beside(PLOT_FILE_NAME), START_YEAR_GRAPH_TYPE,
            [&](const std::string& path, std::string* why) { return write_start_year_graph(path, r, why); });
    }

    bool write_csv(const std::string& path, const HistoryTestResult& r, std::string* why) override {
        return write_history_csv(path, r, why);
    }
};

}  // namespace

const DialogTemplate& history_template() {
    static const DialogTemplate templ = [] {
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

int16_t DoHistoryDlg(HWND hWnd) { return HistoryDialog().show_modal(hWnd); }

}  // namespace qm
