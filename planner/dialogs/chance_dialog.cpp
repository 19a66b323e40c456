#include "planner/dialogs/chance_dialog.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/clock.h"
#include "common/base/text.h"
#include "planner/dialogs/background_work.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/result_dialog.h"
#include "planner/dialogs/sensitivity_dialog.h"
#include "planner/dialogs/simulation_fields.h"
#include "planner/dialogs/table_outputs.h"
#include "planner/engine/run_state.h"
#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"
#include "planner/services/plan_fingerprint.h"
#include "planner/services/plan_history.h"
#include "planner/services/window_run.h"
#include "planner/simulation/chance.h"
#include "planner/simulation/safe_spending.h"
#include "planner/simulation/sensitivity.h"
#include "plotdata/plot_reader.h"
#include "plotdata/range_file.h"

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
    // The values are matched by position, so this order has to follow the fields of the row type
    // in RangeData.
    for (const AgeBand& b : r.ages) d.rows.push_back({b.age, b.p10, b.p25, b.p50, b.p75, b.p90, b.solvent});
    return d;
}

// A text without its last newline, for a static text.
std::string without_last_newline(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Whether the withdrawals two plans list are the same ones with the same figures.
bool same_withdrawals(const Plan& a, const Plan& b) {
    const std::vector<int> la = listed_events(a), lb = listed_events(b);
    if (la.size() != lb.size()) return false;
    for (std::size_t k = 0; k < la.size(); ++k) {
        const DATA &x = a.data[static_cast<std::size_t>(la[k])], &y = b.data[static_cast<std::size_t>(lb[k])];
        if (x.type != y.type) return false;
        if (x.type == EVENT_WITHDRAWAL &&
            (x.start_age != y.start_age || x.end_age != y.end_age || x.amount != y.amount || x.taxes != y.taxes ||
             x.once != y.once || x.from != y.from))
            return false;
    }
    return true;
}

// What "Use this amount" asks before it changes the plan.
std::string use_question(const Plan& plan, const SpendingEvents& events, long long amount) {
    const std::string a = whole_amount_text(amount);
    const std::string name = field_text(plan.data[static_cast<std::size_t>(events.event)].name);
    if (events.every_withdrawal)
        return "Put " + a + " a year into the withdrawal \"" + name +
               "\" and change every other withdrawal in proportion?";
    return "Put " + a + " a year into the withdrawal \"" + name + "\"?";
}

class ChanceDialog : public ResultDialog {
public:
    ChanceDialog() : ResultDialog({CH_RUN, CH_CANCEL, CH_GRAPH, CH_SAVE, CH_HELP, CH_OK, CH_TIMER, HELP_CHANCE}) {}

private:
    BackgroundWork& work() override { return work_; }

    bool command(HWND hDlg, std::intptr_t id) override {
        switch (id) {
            case CH_FIND: find(hDlg); return true;
            case CH_USE: use(hDlg); return true;
            case CH_SENSITIVITY: sensitivity(hDlg); return true;
            default: return false;
        }
    }

    // Closing takes back what "Use this amount" put into the plan.
    void close(HWND) override { take_back_use(); }

    void open(HWND hDlg) override {
        open_simulation_fields(hDlg, CH_PATHS, CH_SEED, CH_DEFAULT_PATHS);
        platform().LimitDlgItemText(hDlg, CH_TARGET, SIMULATION_NUMBER_CHARS - 1);
        platform().SetDlgItemText(hDlg, CH_TARGET, CH_DEFAULT_TARGET);
        fill_withdrawals(hDlg);
        show_result(hDlg);
    }

    // The first row moves every withdrawal; each other row is one withdrawal, numbered
    // as the scenario view counts the events.
    void fill_withdrawals(HWND hDlg) {
        Platform& p = platform();
        p.ListResetContent(hDlg, CH_WITHDRAWAL);
        p.ListAddString(hDlg, CH_WITHDRAWAL, "Every withdrawal, in proportion");
        withdrawal_rows_ = {0};
        const std::vector<int> listed = listed_events(scenario);
        for (std::size_t k = 0; k < listed.size(); ++k) {
            const DATA& d = scenario.data[static_cast<std::size_t>(listed[k])];
            if (d.type != EVENT_WITHDRAWAL) continue;
            p.ListAddString(hDlg, CH_WITHDRAWAL, cfmt("%zu. %s at %g", k + 1, field_text(d.name).c_str(), d.start_age));
            withdrawal_rows_.push_back(static_cast<int>(k + 1));
        }
        p.ListSetCurSel(hDlg, CH_WITHDRAWAL, 0);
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

    void start(HWND hDlg) override {
        const std::optional<ChanceOptions> o = options(hDlg);
        if (!o) return;
        result_.reset();
        show_result(hDlg);
        // The simulating thread works on its own copy of the open plan.
        start_job(
            hDlg, o->paths, o->paths,
            [this, options = *o, plan = scenario](std::atomic<int>& done, const std::atomic<bool>& cancel) {
                simulated_ = simulate_chance(plan, options, &done, &cancel);
            },
            [this](HWND h) {
                if (simulated_.short_of_memory) return say_short_of_memory(h, simulated_.paths);
                if (!simulated_.cancelled) result_ = simulated_;
                show_result(h);
            });
    }

    // The work on the dialog's thread, bar at 0 of items, then finished on the dialog's
    // thread once it is done (unless Cancel came first).
    void start_job(HWND hDlg, int paths, int items, BackgroundWork::Work work, std::function<void(HWND)> finished) {
        finished_ = std::move(finished);
        if (!work_.start(hDlg, items, std::move(work))) {
            say_short_of_memory(hDlg, paths);
            return;
        }
        enable(hDlg);
    }

    void tick(HWND hDlg) override {
        if (work_.tick(hDlg)) finished_(hDlg);
    }

    // The fields in order (paths, seed, the scenario, the target, the withdrawal), then
    // the search on a copy of the plan; the bar shows the paths of the trial running.
    void find(HWND hDlg) {
        const std::optional<ChanceOptions> o = options(hDlg);
        if (!o) return;
        const std::string target_text = platform().GetDlgItemText(hDlg, CH_TARGET, SIMULATION_NUMBER_CHARS);
        char* end = nullptr;
        const double target = std::strtod(target_text.c_str(), &end);
        if (target_text.empty() || *end != '\0' || !(target > 0 && target <= 100)) {
            platform().MessageBox(hDlg, "Target must be a per cent above 0 and at most 100.", "Target Error!",
                                  MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        const int row = platform().ListGetCurSel(hDlg, CH_WITHDRAWAL);
        const int listed = row > 0 && row < static_cast<int>(withdrawal_rows_.size()) ? withdrawal_rows_[row] : 0;
        std::string why;
        const Plan plan = scenario;
        const std::optional<SpendingEvents> events = spending_events(plan, listed, &why);
        if (!events) {
            stop_message(hDlg, "The scenario cannot be searched: " + why + ".", CAPTION);
            return;
        }
        spending_.reset();
        show_result(hDlg);
        searched_ = plan;
        searched_listed_ = listed;
        searched_taken_up_ = planner.scenarios_taken_up;
        start_job(
            hDlg, o->paths, o->paths,
            [this, plan, events = *events, target, options = *o](std::atomic<int>& done,
                                                                 const std::atomic<bool>& cancel) {
                found_ = find_safe_spending(plan, events, target, options, &done, &cancel);
            },
            [this, paths = o->paths](HWND h) {
                if (!found_.fault.empty()) return say_short_of_memory(h, paths);
                if (found_.search.outcome != SpendingOutcome::cancelled) spending_ = found_;
                show_result(h);
            });
    }

    // The answer into the plan's withdrawals, as searched, once the user confirms.
    void use(HWND hDlg) {
        if (!spending_ || spending_->search.outcome != SpendingOutcome::found) return;
        std::string why;
        const std::optional<SpendingEvents> events = spending_events(scenario, searched_listed_, &why);
        // Another plan taken up since (New, Open), or its withdrawals edited: the answer
        // is not of this plan.
        if (!events || planner.scenarios_taken_up != searched_taken_up_ || !same_withdrawals(scenario, searched_)) {
            stop_message(hDlg, "The scenario's withdrawals have changed since the search: press Find again.", CAPTION);
            return;
        }
        const long long amount = spending_->search.amount;
        if (platform().MessageBox(hDlg, use_question(scenario, *events, amount), "Safe spending",
                                  MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        const Plan before = scenario;
        if (!before_use_) before_use_ = before;
        scenario = with_spending(before, *events, static_cast<float>(amount));
        record_plan_change(before);  // one step for Undo
        searched_ = scenario;
    }

    // Cancel leaves the plan as it was before the amounts this dialog put into it (as one
    // more step for Undo); a plan changed since in the main window, or another taken up,
    // is left alone.
    void take_back_use() {
        if (!before_use_ || planner.scenarios_taken_up != searched_taken_up_ || !same_plan(scenario, searched_)) return;
        const Plan used = scenario;
        scenario = *before_use_;
        record_plan_change(used);
        before_use_.reset();
    }

    // The table of the moved plans, shown once it is complete; the bar shows the
    // simulations done.
    void sensitivity(HWND hDlg) {
        const std::optional<ChanceOptions> o = options(hDlg);
        if (!o) return;
        const Plan plan = scenario;
        start_job(
            hDlg, o->paths, sensitivity_simulations(plan),
            [this, plan, options = *o](std::atomic<int>& done, const std::atomic<bool>& cancel) {
                table_ = find_sensitivity(plan, options, &done, &cancel);
            },
            [this, paths = o->paths](HWND h) {
                if (!table_.fault.empty()) return say_short_of_memory(h, paths);
                enable(h);
                if (!table_.cancelled) DoSensitivityDlg(h, table_);
            });
    }

    // The simulation could not be had: nothing is shown, and the plan is as it was.
    void say_short_of_memory(HWND hDlg, int paths) {
        platform().SetProgress(hDlg, CH_PROGRESS, 0, paths);
        stop_message(hDlg, short_of_memory_text(paths), CAPTION);
        show_result(hDlg);
    }

    // Within a path's time of each thread: the paths check the flag before each one.
    void cancel(HWND hDlg) override {
        work_.cancel(hDlg);
        show_result(hDlg);
    }

    bool running() const { return work_.running(); }

    void enable(HWND hDlg) {
        Platform& p = platform();
        const bool idle = !running();
        for (int id : {CH_PATHS, CH_SEED, CH_RUN, CH_TARGET, CH_WITHDRAWAL, CH_FIND, CH_SENSITIVITY})
            p.EnableDlgItem(hDlg, id, idle);
        for (int id : {CH_GRAPH, CH_SAVE}) p.EnableDlgItem(hDlg, id, idle && result_.has_value());
        p.EnableDlgItem(hDlg, CH_USE, idle && spending_ && spending_->search.outcome == SpendingOutcome::found);
    }

    void show_result(HWND hDlg) {
        Platform& p = platform();
        p.ListResetContent(hDlg, CH_TABLE);
        if (result_) {
            p.SetDlgItemText(hDlg, CH_CHANCE, cfmt("%.1f%%", 100.0 * result_->chance));
            p.SetDlgItemText(hDlg, CH_SUMMARY, without_last_newline(chance_summary(*result_)));
            const std::vector<std::string> table = lines_of(chance_table(*result_));
            for (std::size_t k = 1; k < table.size(); ++k) p.ListAddString(hDlg, CH_TABLE, table[k]);
        } else {
            p.SetDlgItemText(hDlg, CH_CHANCE, "");
            p.SetDlgItemText(hDlg, CH_SUMMARY, "");
        }
        p.SetDlgItemText(hDlg, CH_SPENDING, spending_ ? without_last_newline(spending_summary(*spending_)) : "");
        enable(hDlg);
    }

    // The plotter reads the range file beside its plot data file in the working directory.
    void graph(HWND hDlg) override {
        if (!result_) return;
        graph_from_file(
            hDlg, range_file_beside(PLOT_FILE_NAME), RANGE_GRAPH_TYPE,
            [&](const std::string& path, std::string* why) { return write_range_file(path, range_of(*result_), why); });
    }

    void save(HWND hDlg) override {
        if (!result_) return;
        save_csv_as(hDlg, csv_spec_,
                    [&](const std::string& path, std::string* why) { return write_chance_csv(path, *result_, why); });
    }

    std::function<void(HWND)> finished_;  // what the job at work leaves, shown once it is done
    // What the jobs leave, each read once its thread is joined.
    ChanceResult simulated_;
    SpendingAnswer found_;
    SensitivityTable table_;
    std::optional<ChanceResult> result_;      // the last complete run's, shown
    std::optional<SpendingAnswer> spending_;  // the last complete search's, shown
    Plan searched_;                           // the plan as that search found it
    std::optional<Plan> before_use_;          // the plan before the first "Use this amount"
    int searched_listed_ = 0;
    uint32_t searched_taken_up_ = 0;
    std::vector<int> withdrawal_rows_;  // by row of CH_WITHDRAWAL, the event as listed (0: every one)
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
                      ControlSpec(-1, ControlKind::GroupBox, "Safe spending"),
                      ControlSpec(CH_TARGET, ControlKind::Edit, "", 0, "Target chance (%)"),
                      ControlSpec(CH_WITHDRAWAL, ControlKind::ComboBox, "", 0, "Withdrawal"),
                      ControlSpec(CH_FIND, ControlKind::Button, "&Find"),
                      ControlSpec(CH_SPENDING, ControlKind::Static, "", 0, "Safe spending"),
                      ControlSpec(CH_USE, ControlKind::Button, "&Use this amount"),
                      ControlSpec(CH_SENSITIVITY, ControlKind::Button, "Se&nsitivity"),
                      ControlSpec(CH_HELP, ControlKind::Button, "&Help"),
                      ControlSpec(CH_OK, ControlKind::Button, "&OK")};
        t.help_command = CH_HELP;
        return t;
    }();
    return templ;
}

int16_t DoChanceDlg(HWND hWnd) { return ChanceDialog().show_modal(chance_template(), hWnd); }

}  // namespace qm
