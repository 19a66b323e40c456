#include "planner/dialogs/chance_dialog.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/clock.h"
#include "common/base/file_checks.h"
#include "common/base/text.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/sensitivity_dialog.h"
#include "planner/engine/run_state.h"
#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "planner/services/dir_listing.h"
#include "planner/services/file_dialogs.h"
#include "planner/services/help_topics.h"
#include "planner/services/open_plan.h"
#include "planner/services/plotter_start.h"
#include "planner/services/window_run.h"
#include "planner/simulation/chance.h"
#include "planner/simulation/safe_spending.h"
#include "planner/simulation/sensitivity.h"
#include "plotdata/plot_reader.h"
#include "plotdata/range_file.h"

namespace qm {

namespace {

constexpr int NUMBER_CHARS = 12;     // the fields are read into buffers longer than any number they take
constexpr int RANGE_GRAPH_TYPE = 6;  // the plotter's "Net worth range"
constexpr const char* CAPTION = "Chance of Success";

// The lines of a text, without their newlines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return lines;
}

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

// What "Use this amount" asks before it changes the scenario.
std::string use_question(const Plan& plan, const SpendingEvents& events, long long amount) {
    const std::string a = whole_amount_text(amount);
    const std::string name = field_text(plan.data[static_cast<std::size_t>(events.event)].name);
    if (events.every_withdrawal)
        return "Put " + a + " a year into the withdrawal \"" + name +
               "\" and change every other withdrawal in proportion?";
    return "Put " + a + " a year into the withdrawal \"" + name + "\"?";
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
                    case CH_FIND: find(hDlg); return 1;
                    case CH_USE: use(hDlg); return 1;
                    case CH_SENSITIVITY: sensitivity(hDlg); return 1;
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
        p.LimitDlgItemText(hDlg, CH_TARGET, NUMBER_CHARS - 1);
        p.SetDlgItemText(hDlg, CH_TARGET, CH_DEFAULT_TARGET);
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
        return o;
    }

    // Runs work on the dialog's own thread (simulating `paths` paths at a time) while the
    // timer moves the bar by bar(), then done on the dialog's thread unless Cancel came
    // first. A thread that cannot be had is said as memory that cannot.
    void start_job(HWND hDlg, int paths, int bar_max, std::function<int()> bar, std::function<void()> work,
                   std::function<void(HWND)> done) {
        paths_ = paths;
        bar_max_ = bar_max;
        bar_ = std::move(bar);
        done_ = std::move(done);
        cancel_ = false;
        finished_ = false;
        try {
            worker_ = std::thread([this, work = std::move(work)] {
                work();
                finished_ = true;
            });
        } catch (const std::system_error&) {
            say_short_of_memory(hDlg);
            return;
        } catch (const std::bad_alloc&) {
            say_short_of_memory(hDlg);
            return;
        }
        platform().SetProgress(hDlg, CH_PROGRESS, 0, bar_max_);
        platform().SetTimer(hDlg, CH_TIMER, CH_TICK_MS);
        enable(hDlg);
    }

    void start(HWND hDlg) {
        const std::optional<ChanceOptions> o = options(hDlg);
        if (!o) return;
        result_.reset();
        show_result(hDlg);
        paths_done_ = 0;
        start_job(
            hDlg, o->paths, o->paths, [this] { return paths_done_.load(); },
            // The simulating thread works on its own copy of the open plan.
            [this, options = *o, plan = scenario] {
                simulated_ = simulate_chance(plan, options, &paths_done_, &cancel_);
            },
            [this](HWND h) {
                if (simulated_.short_of_memory) return say_short_of_memory(h);
                if (!simulated_.cancelled) result_ = simulated_;
                show_result(h);
            });
    }

    // The fields in order (paths, seed, the scenario, the target, the withdrawal), then
    // the search on a copy of the scenario; the bar shows the paths of the trial running.
    void find(HWND hDlg) {
        const std::optional<ChanceOptions> o = options(hDlg);
        if (!o) return;
        const std::string target_text = platform().GetDlgItemText(hDlg, CH_TARGET, NUMBER_CHARS);
        char* end = nullptr;
        const double target = std::strtod(target_text.c_str(), &end);
        if (target_text.empty() || *end != '\0' || !(target > 0 && target <= 100)) {
            warn(hDlg, "Target must be a per cent above 0 and at most 100.", "Target Error!");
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
        spending_progress_.paths = 0;
        spending_progress_.trials = 0;
        start_job(
            hDlg, o->paths, o->paths, [this] { return spending_progress_.paths.load(); },
            [this, plan, events = *events, target, options = *o] {
                found_ = find_safe_spending(plan, events, target, options, &spending_progress_, &cancel_);
            },
            [this](HWND h) {
                if (!found_.fault.empty()) return say_short_of_memory(h);
                if (found_.search.outcome != SpendingOutcome::cancelled) spending_ = found_;
                show_result(h);
            });
    }

    // The answer into the scenario's withdrawals, as searched, once the user confirms.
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
        scenario = with_spending(scenario, *events, static_cast<float>(amount));
        searched_ = scenario;
    }

    // The table of the moved scenarios, shown once it is complete; the bar shows the
    // simulations done.
    void sensitivity(HWND hDlg) {
        const std::optional<ChanceOptions> o = options(hDlg);
        if (!o) return;
        const Plan plan = scenario;
        sensitivity_progress_.done = 0;
        sensitivity_progress_.simulations = 0;
        start_job(
            hDlg, o->paths, 1,
            [this] {
                bar_max_ = sensitivity_progress_.simulations.load();
                return sensitivity_progress_.done.load();
            },
            [this, plan, options = *o] { table_ = find_sensitivity(plan, options, &sensitivity_progress_, &cancel_); },
            [this](HWND h) {
                if (!table_.fault.empty()) return say_short_of_memory(h);
                enable(h);
                if (!table_.cancelled) DoSensitivityDlg(h, table_);
            });
    }

    void tick(HWND hDlg) {
        platform().SetProgress(hDlg, CH_PROGRESS, bar_(), bar_max_);
        if (!finished_) return;
        stop(hDlg);
        done_(hDlg);
    }

    // The simulation could not be had: nothing is shown, and the plan is as it was.
    void say_short_of_memory(HWND hDlg) {
        platform().SetProgress(hDlg, CH_PROGRESS, 0, bar_max_);
        stop_message(hDlg, short_of_memory_text(paths_), CAPTION);
        show_result(hDlg);
    }

    // Within a path's time of each thread: the paths check the flag before each one.
    void cancel(HWND hDlg) {
        stop(hDlg);
        platform().SetProgress(hDlg, CH_PROGRESS, 0, bar_max_);
        show_result(hDlg);
    }

    // Ends the thread, cancelling what it has still to do, and the watching.
    void stop(HWND hDlg) {
        if (!worker_.joinable()) return;
        cancel_ = true;
        worker_.join();
        platform().KillTimer(hDlg, CH_TIMER);
    }

    bool running() const { return worker_.joinable(); }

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
        std::string dir, name;
        if (!DoSaveOpenDlg(hDlg, csv_spec_, ".csv", DDL_ALL, dir, name)) return;
        csv_spec_ = dir + "*.csv";  // the next Save starts where this one went
        const std::string path = dir + name;
        if (readable(path) && !overwrite_anyway(path, hDlg)) return;
        std::string why;
        if (!write_chance_csv(path, *result_, &why))
            stop_message(hDlg, "Cannot write " + path + ": " + why, "FILE ERROR");
    }

    std::thread worker_;
    std::atomic<int> paths_done_{0};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    int paths_ = 0;  // of the job's simulations
    int bar_max_ = 0;
    std::function<int()> bar_;        // how far the job has come, read by the timer
    std::function<void(HWND)> done_;  // what a complete job leaves, shown
    // What the jobs leave, each read once its thread is joined.
    ChanceResult simulated_;
    SpendingAnswer found_;
    SensitivityTable table_;
    SpendingProgress spending_progress_;
    SensitivityProgress sensitivity_progress_;
    std::optional<ChanceResult> result_;      // the last complete run's, shown
    std::optional<SpendingAnswer> spending_;  // the last complete search's, shown
    Plan searched_;                           // the scenario as that search found it
    int searched_listed_ = 0;
    uint32_t searched_taken_up_ = 0;
    std::vector<int> withdrawal_rows_;  // by row of CH_WITHDRAWAL, the event as listed (0: every one)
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

int16_t DoChanceDlg(HWND hWnd) { return ChanceDialog().show_modal(hWnd); }

}  // namespace qm
