#include "planner/dialogs/chance_dialog.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/clock.h"
#include "common/base/text.h"
#include "planner/dialogs/background_work.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/result_texts.h"
#include "planner/engine/run_state.h"
#include "planner/model/state.h"
#include "planner/services/help_topics.h"
#include "planner/services/plotter_start.h"
#include "planner/simulation/chance.h"
#include "plotdata/plot_reader.h"
#include "plotdata/range_file.h"

namespace qm {

namespace {

constexpr int NUMBER_CHARS = 12;     // the fields are read into buffers longer than any number they take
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

void warn(HWND hDlg, const std::string& text, const char* caption) {
    platform().MessageBox(hDlg, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

// What the simulating thread starts from: the interface thread's records and clock, since
// each thread has records of its own.
struct RunStart {
    ScenarioState scenario;
    PlannerState planner;
    RunState run;
    LocalTime now;
};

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
        Platform& p = platform();
        p.LimitDlgItemText(hDlg, CH_PATHS, NUMBER_CHARS - 1);
        p.LimitDlgItemText(hDlg, CH_SEED, NUMBER_CHARS - 1);
        p.SetDlgItemText(hDlg, CH_PATHS, cfmt("%d", CH_DEFAULT_PATHS));
        show_result(hDlg);
    }

    // The fields in order, then the scenario; a refusal starts nothing and keeps the result shown.
    std::optional<ChanceOptions> options(HWND hDlg) {
        Platform& p = platform();
        unsigned long long paths = 0;
        if (!parse_whole(p.GetDlgItemText(hDlg, CH_PATHS, NUMBER_CHARS), CHANCE_MIN_PATHS, CHANCE_MAX_PATHS, paths)) {
            warn(hDlg,
                 cfmt("Number of paths must be a whole number from %d to %d.", CHANCE_MIN_PATHS, CHANCE_MAX_PATHS),
                 "Paths Error!");
            return std::nullopt;
        }
        const std::string seed_text = p.GetDlgItemText(hDlg, CH_SEED, NUMBER_CHARS);
        unsigned long long seed = 0;
        if (!seed_text.empty() && !parse_whole(seed_text, 0, UINT32_MAX, seed)) {
            warn(hDlg, cfmt("Seed must be empty or a whole number from 0 to %u.", UINT32_MAX), "Seed Error!");
            return std::nullopt;
        }
        if (const auto why = chance_refusal()) {
            stop_message(hDlg, *why, CAPTION);
            return std::nullopt;
        }
        ChanceOptions o;
        o.paths = static_cast<int>(paths);
        o.seed = seed_text.empty() ? chance_seed_from_clock() : static_cast<uint32_t>(seed);
        return o;
    }

    void start(HWND hDlg) {
        const std::optional<ChanceOptions> o = options(hDlg);
        if (!o) return;
        result_.reset();
        show_result(hDlg);
        work_.start(hDlg, o->paths,
                    [options = *o, from = RunStart{scenario, planner, run, local_now()}](
                        std::atomic<int>& paths_done, const std::atomic<bool>& cancel) {
                        scenario = from.scenario;
                        planner = from.planner;
                        run = from.run;
                        set_fixed_clock(from.now);
                        return simulate_chance(options, &paths_done, &cancel);
                    });
        enable(hDlg);
    }

    void tick(HWND hDlg) {
        const std::optional<ChanceResult> simulated = work_.tick(hDlg);
        if (!simulated) return;
        if (!simulated->cancelled) result_ = *simulated;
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
        const std::string path = range_file_beside(PLOT_FILE_NAME);
        std::string why;
        if (!write_range_file(path, range_of(*result_), &why)) {
            stop_message(hDlg, "Cannot write " + path + ": " + why, "FILE ERROR");
            return;
        }
        start_plotter(hDlg, cfmt("quillgrf.exe %d ", RANGE_GRAPH_TYPE), SW_SHOWNORMAL);
    }

    void save(HWND hDlg) {
        if (!result_) return;
        save_csv_as(hDlg, csv_spec_,
                    [&](const std::string& path, std::string* why) { return write_chance_csv(path, *result_, why); });
    }

    BackgroundWork<ChanceResult> work_{CH_PROGRESS, CH_TIMER, CH_TICK_MS};
    std::optional<ChanceResult> result_;  // the last complete run's, shown
    std::string csv_spec_ = "./*.csv";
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
