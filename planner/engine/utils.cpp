#include "planner/engine/utils.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "common/base/cfmt.h"
#include "common/winsys/platform.h"
#include "planner/engine/event_application.h"
#include "planner/engine/loan.h"
#include "planner/engine/plot_points.h"
#include "planner/engine/rate_statistics.h"
#include "planner/engine/run_startup.h"
#include "planner/engine/run_state.h"
#include "planner/engine/run_tables.h"
#include "planner/engine/schedule_lines.h"
#include "planner/engine/schedule_marks.h"
#include "planner/engine/start_age_dialog.h"
#include "planner/engine/text_helpers.h"
#include "planner/engine/year_end.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "plotdata/plot_writer.h"

namespace qm {

namespace {

const std::string dash_line(156, '-');

bool projectable_age(float age) { return age >= 0 && age <= 120; }

// Ages decide how many years a run walks: one that is no number, or beyond any life,
// would make the run endless or meaningless, so such a scenario is not projected.
std::optional<RunRefusal> age_refusal() {
    auto refuse = [](std::string text) { return RunRefusal{std::move(text), "AGE ERROR"}; };
    const INITIAL_VALUES& iv = scenario.initial_values;
    if (!projectable_age(iv.age_now))
        return refuse(cfmt("The current age %.2f must be between 0 and 120.", iv.age_now));
    if (!projectable_age(iv.end_age)) return refuse(cfmt("The end age %.2f must be between 0 and 120.", iv.end_age));
    for (int i = 0; i < events_in_use(); ++i) {
        const DATA& d = event_at(i);
        if (!projectable_age(d.start_age))
            return refuse(cfmt("The start age %.2f of the event \"%s\" must be between 0 and 120.", d.start_age,
                               event_name(d).c_str()));
    }
    return std::nullopt;
}

bool payable_term(int16_t years) { return years >= 1 && years <= 100; }

// A loan or mortgage is paid off by its monthly payment: one that is no finite number (as
// at a rate of 0) or a term beyond 1 to 100 years would fill the schedule with nonsense.
std::optional<RunRefusal> debt_refusal() {
    for (int i = 0; i < events_in_use(); ++i) {
        const DATA& d = event_at(i);
        if (d.type != EVENT_LOAN && d.type != EVENT_MORTGAGE) continue;
        const bool loan = d.type == EVENT_LOAN;
        const char* kind = loan ? "loan" : "mortgage";
        std::string text;
        if (!payable_term(d.no_years))
            text = cfmt("The term %d years of the %s \"%s\" must be between 1 and 100 years.", d.no_years, kind,
                        event_name(d).c_str());
        else if (!std::isfinite(monthly_payment(d)))
            text = cfmt("The monthly payment of the %s \"%s\" cannot be computed at a rate of %.2f%% over %d years.",
                        kind, event_name(d).c_str(), d.rate, d.no_years);
        if (!text.empty()) return RunRefusal{std::move(text), loan ? "LOAN ERROR" : "MORTGAGE ERROR"};
    }
    return std::nullopt;
}

// Balances within a unit of zero are taken as zero, and stay so.
void clamp_small_balances() {
    for (float* v : {&run.i_savings, &run.tf_savings, &run.retirement, &run.assets, &run.equity, &run.t_lib})
        if ((*v > 0 && *v < 1) || (*v < 0 && *v > -1)) *v = 0;
}

// The row of the current age; returns the net worth it shows.
float send_row(LineSink& out) {
    clamp_small_balances();
    const float net = run.i_savings + run.tf_savings + run.retirement + run.equity + run.assets - run.t_lib;
    out.mark(BOLD_ON);
    out.send([net] {
        return cfmt("%-6.1f%15s%15s%15s%15s%15s%15s%15s", run.age, money13(run.i_savings).c_str(),
                    money13(run.tf_savings).c_str(), money13(run.retirement).c_str(), money13(run.assets).c_str(),
                    money13(run.equity).c_str(), money13(run.t_lib).c_str(), money13(net).c_str());
    });
    out.mark(BOLD_OFF);
    if (LineSink::in_schedule()) {
        out.net_worth(run.age, net);
        out.row({run.age,
                 {run.i_savings, run.tf_savings, run.retirement, run.assets, run.equity, run.t_lib, net},
                 scenario.AccountData.accinfo,
                 accounts_in_use()});
    }
    return net;
}

void send_row_block(LineSink& out) {
    out.mark(BOLD_ON);
    out.send(dash_line);
    out.mark(BOLD_OFF);
    run.l_net = send_row(out);
    out.send(dash_line);
}

void project_year(LineSink& out) {
    zero_out();
    set_history_inflation();
    if (run.age == run.age_start) init_initials();
    if (run.age >= run.age_start) plot_point_start();
    send_row_block(out);
    out.send("Financial Events:");
    for (int i = 0; i < events_in_use(); ++i) {
        init_stuff(i, out);
        DATA& d = event_at(i);
        if (d.done == 1 && d.end_age < run.age && d.type != EVENT_LOAN && d.type != EVENT_MORTGAGE) d.done = 2;
    }
    do_year_end(out, run.age, run.age_start);
    if (run.t_lib < 1) run.t_lib = 0;
}

// The closing block; false when the output lost lines (the last plot data file then
// stays, so that nothing of the run shows) or, after the message, when the plot data
// file could not be put in place.
bool send_closing_block(HWND owner, LineSink& out) {
    if (run.age >= run.age_start) {
        plot_point_start();
        plot_point();
    }
    zero_out();
    out.send(dash_line);
    send_row(out);
    out.mark(BOLD_ON);
    out.send(dash_line);
    if (rates_drawn()) {
        out.send("Rate Statistics:");
        send_rate_statistics(out);
    }
    out.mark(BOLD_OFF);
    out.close(true);
    if (!run_plot_file) return !out.failed();
    const bool plotted = !out.failed() && close_plot_file(*run_plot_file);
    const std::string why = run_plot_file->why();
    run_plot_file.reset();
    run.pfile = nullptr;
    if (out.failed()) return false;
    if (!plotted) platform().MessageBox(owner, "Cannot write plot file: " + why, "FILE ERROR", MB_OK | MB_ICONHAND);
    return plotted;
}

}  // namespace

bool start_age_prompt_needed() { return start_age_unusable(first_age_visited()); }

std::optional<RunRefusal> run_refusal() {
    if (auto why = age_refusal()) return why;
    return debt_refusal();
}

int16_t do_vazaru(HWND hDlg, int16_t mode, const HistoryRates* history) {
    StartAgeDialog dialog;
    if (mode == RUN_LIST) {
        ListSink list(hDlg);
        return run_projection(hDlg, list, dialog, history);
    }
    // Without a provided output the run ends at start-up, as a cancelled choice does.
    FileSink none;
    LineSink* output = run_output();
    return run_projection(hDlg, output ? *output : none, dialog, history);
}

int16_t run_projection(HWND owner, LineSink& lines, StartAgeAnswerer& start_age, const HistoryRates* history) {
    // The rates are the caller's: the run holds them only while it lasts.
    struct HeldRates {
        explicit HeldRates(const HistoryRates* h) { run.history = h; }
        ~HeldRates() { run.history = nullptr; }
    } held(history);
    if (const auto why = run_refusal()) {
        platform().MessageBox(owner, why->text, why->caption, MB_OK | MB_ICONHAND);
        return 0;
    }

    run.nexttime = 0;
    run.nextr = 0;
    reset_rate_statistics();

    if (!do_init_vazaru(owner, lines, start_age)) return 0;
    sortaccsorder();
    const float pers = getdateper();

    // The current age gets the part of the year since the last birthday, unless the
    // scenario keeps it whole; the new value stays in the scenario.
    INITIAL_VALUES& iv = scenario.initial_values;
    iv.age_now = iv.magic_stuff == 0 ? whole_years(iv.age_now) + pers : whole_years(iv.age_now);
    run.age_start = whole_years(iv.age_now);
    run.age = run.age_now;

    run.projecting = true;
    while (run.age < run.age_end) {
        project_year(lines);
        const bool stop = run.i_savings + run.tf_savings + run.retirement - run.t_lib <= -run.allowable_debt;
        if (stop) lines.debt_stop(run.age);
        run.age = run.age + 1;
        if (stop) break;
    }
    const bool closed = send_closing_block(owner, lines);
    run.projecting = false;
    return closed ? 1 : 0;
}

}  // namespace qm
