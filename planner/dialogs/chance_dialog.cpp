#include "planner/dialogs/chance_dialog.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/clock.h"
#include "common/base/text.h"
#include "planner/dialogs/background_work.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/table_outputs.h"
#include "planner/dialogs/simulation_fields.h"
#include "planner/engine/run_state.h"
#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "planner/services/help_topics.h"
#include "planner/simulation/chance.h"
#include "plotdata/plot_reader.h"
#include "plotdata/range_file.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"

namespace qm {

namespace {

constexpr int RANGE_GRAPH_TYPE = 6;  // the plotter's "Net worth range"
constexpr const char* CAPTION = "Chance of Success";

// The table's column labels: the first line of any table.
std::vector<std::string> table_header() { return {lines_of(chance_table(ChanceResult{})).front()}; }

RangeData range_of(const ChanceResult& r) {
    RangeData d;
    d.paths = r.paths;
    d.seed = r.seed;
    d.chance = r.chance;
    for (const AgeBand& b : r.ages) d.rows.push_back({b.age, b.p10, b.p25, b.p50, b.p75, b.p90, b.solvent});
    return d;
}

class ChanceDialog {
public:
    int16_t show_modal(HWND owner) {
        return static_cast<int16_t>(platform().DialogBox(
            chance_template(), owner,
            [this](HWND h, unsigned m, std::intptr_t w, std::intptr_t l) { return proc(h, m, w, l); }));
    }

private:
    int proc(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t) {
        switch (message) {
            case WM_INITDIALOG: open(hDlg); return 1;
            case WM_TIMER:
                if (wParam == CH_TIMER) tick(hDlg);
                return 1;
            case WM_COMMAND:
                switch (wParam) {
                    case CH_RUN: start(hDlg); return 1;
                    case CH_CANCEL:
                    case IDCANCEL:
                        if (running())
                            cancel(hDlg);
                        else
                            platform().EndDialog(hDlg, 1);
                        return 1;
                    case CH_GRAPH: graph(hDlg); return 1;
                    case CH_SAVE: save(hDlg); return 1;
                    case CH_HELP: platform().WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, HELP_CHANCE); return 1;
                    case CH_OK:
                        stop(hDlg);
                        platform().EndDialog(hDlg, 1);
                        return 1;
                    default: return 0;
                }
            // However the dialog goes, the thread goes first.
            case WM_DESTROY: stop(hDlg); return 0;
            default: return 0;
        }
    }

    void open(HWND hDlg) {
        open_simulation_fields(hDlg, CH_PATHS, CH_SEED, CH_DEFAULT_PATHS);
        show_result(hDlg);
    }

    // The fields in order, then the scenario; a refusal starts nothing and keeps the result shown.
    std::optional<ChanceOptions> options(HWND hDlg) {
        const std::optional<PathsAndSeed> fields = read_simulation_fields(hDlg, CH_PATHS, CH_SEED);
        if (!fields) return std::nullopt;
        if (const auto why = chance_refusal(scenario)) {
            stop_message(hDlg, *why, CAPTION);
            return std::nullopt;
        }
        ChanceOptions o;
        o.paths = fields->paths;
        o.seed = fields->seed;
        o.run = window_run_options(RateSource::random);
        return o;
    }

    void start(HWND hDlg) {
        const std::optional<ChanceOptions> o = options(hDlg);
        if (!o) return;
        result_.reset();
        show_result(hDlg);
        // The simulating thread works on its own copy of the open plan.
        const bool started =
            work_.start(hDlg, o->paths,
                        [this, options = *o, plan = scenario](std::atomic<int>& done, const std::atomic<bool>& cancel) {
                            simulated_ = simulate_chance(plan, options, &done, &cancel);
                        });
        if (!started) {
            say_short_of_memory(hDlg, o->paths);
            return;
        }
        enable(hDlg);
    }

    void tick(HWND hDlg) {
        if (!work_.tick(hDlg)) return;
        if (simulated_.short_of_memory) {
            say_short_of_memory(hDlg, simulated_.paths);
            return;
        }
        if (!simulated_.cancelled) result_ = simulated_;
        show_result(hDlg);
    }

    // The simulation could not be had: nothing is shown, and the plan is as it was.
    void say_short_of_memory(HWND hDlg, int paths) {
        platform().SetProgress(hDlg, CH_PROGRESS, 0, paths);
        stop_message(hDlg, short_of_memory_text(paths), CAPTION);
        show_result(hDlg);
    }

    // Within a path's time of each thread: the paths check the flag before each one.
    void cancel(HWND hDlg) {
        work_.cancel(hDlg);
        show_result(hDlg);
    }

    void stop(HWND hDlg) { work_.stop(hDlg); }
    bool running() const { return work_.running(); }

    void enable(HWND hDlg) {
        Platform& p = platform();
        const bool idle = !running();
        for (int id : {CH_PATHS, CH_SEED, CH_RUN}) p.EnableDlgItem(hDlg, id, idle);
        for (int id : {CH_GRAPH, CH_SAVE}) p.EnableDlgItem(hDlg, id, idle && result_.has_value());
    }

    void show_result(HWND hDlg) {
        Platform& p = platform();
        p.ListResetContent(hDlg, CH_TABLE);
        if (result_) {
            p.SetDlgItemText(hDlg, CH_CHANCE, cfmt("%.1f%%", 100.0 * result_->chance));
            std::string summary = chance_summary(*result_);
            if (!summary.empty() && summary.back() == '\n') summary.pop_back();
            p.SetDlgItemText(hDlg, CH_SUMMARY, summary);
            const std::vector<std::string> table = lines_of(chance_table(*result_));
            for (std::size_t k = 1; k < table.size(); ++k) p.ListAddString(hDlg, CH_TABLE, table[k]);
        } else {
            p.SetDlgItemText(hDlg, CH_CHANCE, "");
            p.SetDlgItemText(hDlg, CH_SUMMARY, "");
        }
        enable(hDlg);
    }

    // The plotter reads the range file beside its plot data file in the working directory.
    void graph(HWND hDlg) {
        if (!result_) return;
        graph_from_file(
            hDlg, range_file_beside(PLOT_FILE_NAME), RANGE_GRAPH_TYPE,
            [&](const std::string& path, std::string* why) { return write_range_file(path, range_of(*result_), why); });
    }

    void save(HWND hDlg) {
        if (!result_) return;
        save_csv_as(hDlg, csv_spec_,
                    [&](const std::string& path, std::string* why) { return write_chance_csv(path, *result_, why); });
    }

    ChanceResult simulated_;              // the thread's, read once it is joined
    std::optional<ChanceResult> result_;  // the last complete run's, shown
    std::string csv_spec_ = "./*.csv";
    // Last, so that a thread still at work ends before what it writes into goes.
    BackgroundWork work_{CH_PROGRESS, CH_TIMER, CH_TICK_MS};
};

}  // namespace

const DialogTemplate& chance_template() {
    static const DialogTemplate templ = [] {
        ControlSpec table = column_list(CH_TABLE, 0, 290, 120, table_header());
        table.label = "Net worth by age";
        DialogTemplate t;
        t.name = "chance";
        t.caption = CAPTION;
        t.controls = {ControlSpec(CH_PATHS, ControlKind::Edit, "", 0, "Number of paths"),
                      ControlSpec(CH_SEED, ControlKind::Edit, "", 0, "Seed"),
                      ControlSpec(CH_RUN, ControlKind::DefButton, "&Run"),
                      ControlSpec(CH_CANCEL, ControlKind::Button, "&Cancel"),
                      ControlSpec(CH_PROGRESS, ControlKind::Progress, "", 0, "Paths run"),
                      ControlSpec(CH_CHANCE, ControlKind::Static, "", SS_LARGE, "Chance of success"),
                      ControlSpec(CH_SUMMARY, ControlKind::Static, "", 0, "Summary"),
                      table,
                      ControlSpec(CH_GRAPH, ControlKind::Button, "&Graph"),
                      ControlSpec(CH_SAVE, ControlKind::Button, "&Save"),
                      ControlSpec(CH_HELP, ControlKind::Button, "&Help"),
                      ControlSpec(CH_OK, ControlKind::Button, "&OK")};
        t.help_command = CH_HELP;
        return t;
    }();
    return templ;
}

int16_t DoChanceDlg(HWND hWnd) { return ChanceDialog().show_modal(hWnd); }

}  // namespace qm
