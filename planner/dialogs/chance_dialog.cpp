#include "planner/dialogs/chance_dialog.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/text.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/result_dialog.h"
#include "planner/dialogs/result_texts.h"
#include "planner/services/help_topics.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"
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

class ChanceDialog : public ResultDialog<ChanceResult> {
public:
    ChanceDialog()
        : ResultDialog(chance_template(), {{CH_PATHS, CH_SEED},
                                           CH_RUN,
                                           CH_CANCEL,
                                           CH_GRAPH,
                                           CH_SAVE,
                                           CH_HELP,
                                           CH_OK,
                                           CH_PROGRESS,
                                           CH_CHANCE,
                                           CH_SUMMARY,
                                           CH_TABLE,
                                           CH_TIMER,
                                           CH_TICK_MS,
                                           HELP_CHANCE}) {}

private:
    void fill_fields(HWND hDlg) override {
        Platform& p = platform();
        p.LimitDlgItemText(hDlg, CH_PATHS, NUMBER_CHARS - 1);
        p.LimitDlgItemText(hDlg, CH_SEED, NUMBER_CHARS - 1);
        p.SetDlgItemText(hDlg, CH_PATHS, cfmt("%d", CH_DEFAULT_PATHS));
    }

    // The fields in order, then the scenario.
    std::optional<Start> start_from_fields(HWND hDlg) override {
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
        if (const auto why = chance_refusal(scenario)) {
            stop_message(hDlg, *why, CAPTION);
            return std::nullopt;
        }
        ChanceOptions o;
        o.paths = static_cast<int>(paths);
        o.seed = seed_text.empty() ? chance_seed_from_clock() : static_cast<uint32_t>(seed);
        o.run = window_run_options(RateSource::random);
        // The simulating thread works on its own copy of the open plan. Within a path's
        // time of each thread: the paths check the flag before each one.
        return Start{o.paths, [o, plan = scenario](std::atomic<int>& paths_done, const std::atomic<bool>& cancel) {
                         return simulate_chance(plan, o, &paths_done, &cancel);
                     }};
    }

    bool cancelled(const ChanceResult& r) const override { return r.cancelled; }
    bool short_of_memory(const ChanceResult& r) const override { return r.short_of_memory; }
    std::string short_of_memory_text(int paths) const override { return qm::short_of_memory_text(paths); }
    std::string figure(const ChanceResult& r) const override { return cfmt("%.1f%%", 100.0 * r.chance); }
    std::string summary(const ChanceResult& r) const override { return chance_summary(r); }
    std::string table(const ChanceResult& r) const override { return chance_table(r); }

    // The plotter reads the range file beside its plot data file in the working directory.
    void graph(HWND hDlg, const ChanceResult& r) override {
        show_in_plotter(
            hDlg, range_file_beside(PLOT_FILE_NAME), RANGE_GRAPH_TYPE,
            [&](const std::string& path, std::string* why) { return write_range_file(path, range_of(r), why); });
    }

    bool write_csv(const std::string& path, const ChanceResult& r, std::string* why) override {
        return write_chance_csv(path, r, why);
    }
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
