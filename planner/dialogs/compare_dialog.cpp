/*
 * Compares several plans side by side in a modal dialog. Compare reads the plan fields, then the
 * options, and stops at the first refusal; the fixed-rate runs are then made at once on the
 * dialog's thread and shown, while a worker adds the chances to a copy of the table. The timer's
 * tick takes that copy over when it holds chances, so the table on show is touched by the dialog's
 * thread alone. Graph needs just the runs, Save needs the chances as well, and both wait until the
 * worker is idle.
 */
#include "planner/dialogs/compare_dialog.h"

#include <atomic>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/clock.h"
#include "planner/dialogs/background_work.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/result_dialog.h"
#include "planner/dialogs/simulation_fields.h"
#include "planner/dialogs/table_outputs.h"
#include "planner/model/scenario_files.h"
#include "planner/services/dir_listing.h"
#include "planner/services/file_dialogs.h"
#include "planner/services/open_plan.h"
#include "planner/simulation/compare.h"
#include "plotdata/compare_file.h"
#include "plotdata/plot_reader.h"

namespace qm {

namespace {

constexpr int PATH_CHARS = 260;
constexpr int AGES_CHARS = 200;
constexpr int COMPARE_GRAPH_TYPE = 7;  // the plotter's "Net worth of each plan"
constexpr const char* CAPTION = "Compare Scenarios";

class CompareDialog : public ResultDialog {
public:
    CompareDialog()
        : ResultDialog({CP_COMPARE, CP_CANCEL, CP_GRAPH, CP_SAVE, CP_HELP, CP_OK, CP_TIMER, HELP_COMPARE}) {}

private:
    BackgroundWork& work() override { return work_; }

    // Takes the Browse buttons and leaves other ids to the caller. The ids of the buttons, like
    // those of the plan fields, must stay consecutive, because the field's position is worked out
    // by subtraction: CP_BROWSE_1 + 1 gives k = 1, the second field.
    bool command(HWND hDlg, std::intptr_t id) override {
        if (id < CP_BROWSE_1 || id >= CP_BROWSE_1 + CP_PLANS) return false;
        browse(hDlg, static_cast<int>(id - CP_BROWSE_1));
        return true;
    }

    // The first field starts with the open plan's file name, which is also what plans() looks for
    // to use the plan in memory.
    void open(HWND hDlg) override {
        Platform& p = platform();
        for (int k = 0; k < CP_PLANS; ++k) p.LimitDlgItemText(hDlg, CP_PLAN_1 + k, PATH_CHARS);
        p.LimitDlgItemText(hDlg, CP_AGES, AGES_CHARS);
        open_simulation_fields(hDlg, CP_PATHS, CP_SEED, COMPARE_DEFAULT_PATHS);
        p.SetDlgItemText(hDlg, CP_PLAN_1, open_path_);
        show_table(hDlg);
    }

    void browse(HWND hDlg, int k) {
        std::string dir, name;
        // A dialog given up leaves both the field and the starting directory as they were.
        if (!DoFileOpenDlg(hDlg, ret_spec_, ".ret", DDL_ALL, dir, name)) return;
        ret_spec_ = dir + "*.ret";  // the next Browse starts where this one went
        platform().SetDlgItemText(hDlg, CP_PLAN_1 + k, dir + name);
    }

    // The plans of the fields in order, empty fields left out; the first field's plan is
    // the open plan as it stands while the field names its file.
    std::optional<std::vector<ComparedPlan>> plans(HWND hDlg) {
        std::vector<ComparedPlan> plans;
        for (int k = 0; k < CP_PLANS; ++k) {
            const std::string path = platform().GetDlgItemText(hDlg, CP_PLAN_1 + k, PATH_CHARS + 1);
            // An open plan without a file name leaves the first field empty, so it is passed over
            // here like any other empty field.
            if (path.empty()) continue;
            // Takes the copy in memory, so edits not yet saved are compared too. This holds for
            // the first field only: the same path typed into another field is read from disk,
            // which lets a plan be compared with its own saved file.
            if (k == 0 && path == open_path_) {
                plans.push_back({compared_name(path), open_plan_});
                continue;
            }
            const Loaded<Plan> read = read_plan(path);
            if (!read.value) {
                // A failed read without a text of its own gets a general message; otherwise the
                // reader's text and caption are shown. Either way the whole comparison is given
                // up, not just this plan.
                if (read.fault.text.empty())
                    stop_message(hDlg, "Cannot open " + path + "!", "FILE ERROR");
                else
                    stop_message(hDlg, read.fault.text, read.fault.caption);
                return std::nullopt;
            }
            plans.push_back({compared_name(path), *read.value});
        }
        // Counts the plans gathered, not the fields, so gaps between filled fields do no harm.
        if (plans.size() < COMPARE_MIN_PLANS) {
            stop_message(hDlg, cfmt("Choose %d to %d scenario files to compare.", COMPARE_MIN_PLANS, CP_PLANS),
                         CAPTION);
            return std::nullopt;
        }
        return plans;
    }

    // The fields in order, then the plans; a refusal starts nothing and keeps the table shown.
    std::optional<CompareOptions> options(HWND hDlg, const std::vector<ComparedPlan>& plans) {
        CompareOptions o;
        const std::string ages = platform().GetDlgItemText(hDlg, CP_AGES, AGES_CHARS + 1);
        std::string why;
        // An empty field skips the parser and leaves o.ages at its default, which the field's
        // label gives as every ten years.
        if (!ages.empty() && !parse_compare_ages(ages, o.ages, why)) {
            // The parser's reason comes as part of a sentence; a capital and a full stop make it
            // stand alone.
            why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
            platform().MessageBox(hDlg, why + ".", "Ages Error!", MB_OK | MB_ICONEXCLAMATION);
            return std::nullopt;
        }
        const std::optional<PathsAndSeed> fields = read_simulation_fields(hDlg, CP_PATHS, CP_SEED);
        if (!fields) return std::nullopt;
        // Judges the plans together, so it comes after they have all been read.
        if (const auto refusal = compare_refusal(plans)) {
            stop_message(hDlg, *refusal, CAPTION);
            return std::nullopt;
        }
        o.paths = fields->paths;
        o.seed = fields->seed;
        // One set of options goes with all the plans: the same paths, seed, random bounds and
        // time.
        o.run.random_bounds = planner.bounds;
        o.run.now = local_now();
        return o;
    }

    void start(HWND hDlg) override {
        const std::optional<std::vector<ComparedPlan>> p = plans(hDlg);
        if (!p) return;
        const std::optional<CompareOptions> o = options(hDlg, *p);
        if (!o) return;
        // The fixed-rate runs take no time; the chances follow on the thread, which works
        // on copies of the plans and of the table.
        table_ = compare_runs(*p, *o);
        // The bar counts paths over all plans: 1000 paths for 3 plans make 3000 items. The lambda
        // captures by value, and completed_ is the one member it writes.
        const bool started = work_.start(
            hDlg, o->paths * static_cast<int>(p->size()),
            [this, plans = *p, options = *o, table = *table_](std::atomic<int>& done, const std::atomic<bool>& cancel) {
                completed_ = add_chances(table, plans, options, &done, &cancel);
            });
        // The table from compare_runs is kept and shown below even when no thread could be had; it
        // just has no chances.
        if (!started) stop_message(hDlg, short_of_memory_text(o->paths), CAPTION);
        show_table(hDlg);
    }

    // The figures of the runs stay; chances that could not be had are said and left out.
    void tick(HWND hDlg) override {
        // Until tick() reports the end, the thread may still be writing completed_, so nothing
        // below may run earlier.
        if (!work_.tick(hDlg)) return;
        // Without chances, after a shortage of memory for instance, the table already on show
        // stays.
        if (completed_.has_chances) table_ = completed_;
        if (completed_.short_of_memory) stop_message(hDlg, short_of_memory_text(completed_.paths), CAPTION);
        show_table(hDlg);
    }

    // The figures of the runs stay; only the chances are dropped.
    void cancel(HWND hDlg) override {
        work_.cancel(hDlg);
        show_table(hDlg);
    }

    // Rebuilds the list and sets which controls are enabled. It has to be called after every
    // change of table_ or of the worker's state, as start, tick and cancel do.
    void show_table(HWND hDlg) {
        Platform& p = platform();
        p.ListResetContent(hDlg, CP_TABLE);
        if (table_)
            for (const std::string& line : lines_of(compare_text(*table_))) p.ListAddString(hDlg, CP_TABLE, line);
        // The inputs are locked while the worker runs, which also keeps Compare from starting a
        // second job over the first.
        const bool idle = !work_.running();
        for (int k = 0; k < CP_PLANS; ++k) {
            p.EnableDlgItem(hDlg, CP_PLAN_1 + k, idle);
            p.EnableDlgItem(hDlg, CP_BROWSE_1 + k, idle);
        }
        for (int id : {CP_AGES, CP_PATHS, CP_SEED, CP_COMPARE}) p.EnableDlgItem(hDlg, id, idle);
        p.EnableDlgItem(hDlg, CP_GRAPH, idle && table_.has_value());
        p.EnableDlgItem(hDlg, CP_SAVE, idle && table_ && table_->has_chances);
    }

    // The plotter reads the compare file beside its plot data file in the working directory.
    void graph(HWND hDlg) override {
        if (!table_) return;
        // Works without chances too, so the graph is there after a cancelled run.
        graph_from_file(hDlg, compare_file_beside(PLOT_FILE_NAME), COMPARE_GRAPH_TYPE,
                        [&](const std::string& path, std::string* why) {
                            return write_compare_file(path, compare_graph_data(*table_), why);
                        });
    }

    void save(HWND hDlg) override {
        if (!table_ || !table_->has_chances) return;
        save_csv_as(hDlg, csv_spec_,
                    [&](const std::string& path, std::string* why) { return write_compare_csv(path, *table_, why); });
    }

    // Copies taken when the dialog object is made: each Compare uses the plan as it was at
    // opening, and the path test in plans() compares with the name it had then.
    const Plan open_plan_ = scenario;
    const std::string open_path_ = planner.szFName;
    std::optional<CompareTable> table_;  // shown; with its chances once they are in
    CompareTable completed_;             // the thread's, read once it is joined
    std::string ret_spec_ = "./*.ret";
    std::string csv_spec_ = "./*.csv";
    // Last, so that a thread still at work ends before what it writes into goes.
    BackgroundWork work_{CP_PROGRESS, CP_TIMER, CP_TICK_MS};
};

}  // namespace

const DialogTemplate& compare_template() {
    static const DialogTemplate templ = [] {
        // Made without header lines, since show_table puts every line of compare_text into the
        // list itself.
        ControlSpec table = column_list(CP_TABLE, 0, 430, 150, {});
        table.label = "Plans side by side";
        DialogTemplate t;
        t.name = "compare";
        t.caption = CAPTION;
        // Each field is followed by its own button: k = 0 gives "Plan 1" and "Browse &1...", with
        // 1 as the button's access key.
        for (int k = 0; k < CP_PLANS; ++k) {
            t.controls.push_back(ControlSpec(CP_PLAN_1 + k, ControlKind::Edit, "", 0, cfmt("Plan %d", k + 1)));
            t.controls.push_back(ControlSpec(CP_BROWSE_1 + k, ControlKind::Button, cfmt("Browse &%d...", k + 1)));
        }
        const std::vector<ControlSpec> rest = {
            ControlSpec(CP_AGES, ControlKind::Edit, "", 0, "Ages (empty: every ten years)"),
            ControlSpec(CP_PATHS, ControlKind::Edit, "", 0, "Number of paths"),
            ControlSpec(CP_SEED, ControlKind::Edit, "", 0, "Seed"),
            ControlSpec(CP_COMPARE, ControlKind::DefButton, "C&ompare"),
            ControlSpec(CP_CANCEL, ControlKind::Button, "&Cancel"),
            ControlSpec(CP_PROGRESS, ControlKind::Progress, "", 0, "Paths run"),
            table,
            ControlSpec(CP_GRAPH, ControlKind::Button, "&Graph"),
            ControlSpec(CP_SAVE, ControlKind::Button, "&Save"),
            ControlSpec(CP_HELP, ControlKind::Button, "&Help"),
            ControlSpec(CP_OK, ControlKind::Button, "&OK")};
        t.controls.insert(t.controls.end(), rest.begin(), rest.end());
        t.help_command = CP_HELP;
        return t;
    }();
    return templ;
}

// The temporary lives until show_modal has returned; its destruction then joins a worker that is
// still running.
int16_t DoCompareDlg(HWND hWnd) { return CompareDialog().show_modal(compare_template(), hWnd); }

}  // namespace qm
