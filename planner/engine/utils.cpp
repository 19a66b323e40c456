#include "planner/engine/utils.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "common/base/cfmt.h"
#include "common/winsys/platform.h"
#include "planner/engine/event_application.h"
#include "planner/engine/history_rates.h"
#include "planner/engine/loan.h"
#include "planner/engine/plot_points.h"
#include "planner/engine/prepared_plan.h"
#include "planner/engine/rate_statistics.h"
#include "planner/engine/run_checks.h"
#include "planner/engine/run_startup.h"
#include "planner/engine/run_state.h"
#include "planner/engine/run_tables.h"
#include "planner/engine/schedule_lines.h"
#include "planner/engine/schedule_marks.h"
#include "planner/engine/text_helpers.h"
#include "planner/engine/year_end.h"
#include "planner/model/scenario_ops.h"
#include "plotdata/plot_writer.h"

namespace qm {

namespace {

const std::string dash_line(156, '-');

bool projectable_age(float age) { return age >= 0 && age <= 120; }

// Ages decide how many years a run walks: one that is no number, or beyond any life,
// would make the run endless or meaningless, so such a scenario is not projected.
std::optional<RunRefusal> age_refusal(const Plan& plan) {
    auto refuse = [](std::string text) { return RunRefusal{std::move(text), "AGE ERROR"}; };
    const INITIAL_VALUES& iv = plan.initial_values;
    if (!projectable_age(iv.age_now))
        return refuse(cfmt("The current age %.2f must be between 0 and 120.", iv.age_now));
    if (!projectable_age(iv.end_age)) return refuse(cfmt("The end age %.2f must be between 0 and 120.", iv.end_age));
    for (int i = 0; i < events_in_use(plan); ++i) {
        const DATA& d = plan.data[static_cast<std::size_t>(i)];
        if (!projectable_age(d.start_age))
            return refuse(cfmt("The start age %.2f of the event \"%s\" must be between 0 and 120.", d.start_age,
                               event_name(d).c_str()));
    }
    return std::nullopt;
}

bool payable_term(int16_t years) { return years >= 1 && years <= 100; }

// A loan or mortgage is paid off by its monthly payment: one that is no finite number (as
// at a rate of 0) or a term beyond 1 to 100 years would fill the schedule with nonsense.
std::optional<RunRefusal> debt_refusal(const Plan& plan) {
    for (int i = 0; i < events_in_use(plan); ++i) {
        const DATA& d = plan.data[static_cast<std::size_t>(i)];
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
void clamp_small_balance(float& v) {
    if (std::fabs(v) < 1 && v != 0) v = 0;  // a zero keeps its sign, NaN stays
}

void clamp_small_balances(Projection& p) {
    clamp_small_balance(p.run.i_savings);
    clamp_small_balance(p.run.tf_savings);
    clamp_small_balance(p.run.retirement);
    clamp_small_balance(p.run.assets);
    clamp_small_balance(p.run.equity);
    clamp_small_balance(p.run.t_lib);
}

// The row of the current age; returns the net worth it shows.
float send_row(Projection& p, LineSink& out) {
    clamp_small_balances(p);
    const float net = p.run.i_savings + p.run.tf_savings + p.run.retirement + p.run.equity + p.run.assets - p.run.t_lib;
    out.mark(BOLD_ON);
    out.send([&, net] {
        return cfmt("%-6.1f%15s%15s%15s%15s%15s%15s%15s", p.run.age, money13(p.run.i_savings).c_str(),
                    money13(p.run.tf_savings).c_str(), money13(p.run.retirement).c_str(), money13(p.run.assets).c_str(),
                    money13(p.run.equity).c_str(), money13(p.run.t_lib).c_str(), money13(net).c_str());
    });
    out.mark(BOLD_OFF);
    if (out.in_schedule()) {
        out.net_worth(p.run.age, net);
        out.row({p.run.age,
                 {p.run.i_savings, p.run.tf_savings, p.run.retirement, p.run.assets, p.run.equity, p.run.t_lib, net},
                 p.plan.AccountData.accinfo,
                 accounts_in_use(p.plan),
                 p.options.accounts});
    }
    return net;
}

void send_row_block(Projection& p, LineSink& out) {
    out.mark(BOLD_ON);
    out.send(dash_line);
    out.mark(BOLD_OFF);
    p.run.l_net = send_row(p, out);
    out.send(dash_line);
}

// One year of the run, with every part it calls inlined into it (a line's formatting
// stays out of line and cold): a simulation runs this body millions of times, and the
// calls' frames and saved registers cost more than its arithmetic.
[[gnu::flatten]] void project_year(Projection& p, LineSink& out) {
    zero_out(p);
    set_history_inflation(p);
    if (p.run.age == p.run.age_start) init_initials(p);
    if (p.run.age >= p.run.age_start) plot_point_start(p);
    send_row_block(p, out);
    out.send("Financial Events:");
    const int events = events_in_use(p.plan);
    for (int i = 0; i < events; ++i) {
        DATA& d = event_at(p.plan, i);
        if (d.done == 2) continue;  // an event that has ended does nothing in any later year
        init_stuff(p, i, out);
        if (d.done == 1 && d.end_age < p.run.age && d.type != EVENT_LOAN && d.type != EVENT_MORTGAGE) d.done = 2;
    }
    do_year_end(p, out, p.run.age, p.run.age_start);
    if (p.run.t_lib < 1) p.run.t_lib = 0;
}

// The closing block; false when the output lost lines (the last plot data file then
// stays, so that nothing of the run shows) or, after the message, when the plot data
// file could not be put in place.
bool send_closing_block(Projection& p, HWND owner, LineSink& out) {
    if (p.run.age >= p.run.age_start) {
        plot_point_start(p);
        plot_point(p);
    }
    zero_out(p);
    out.send(dash_line);
    send_row(p, out);
    out.mark(BOLD_ON);
    out.send(dash_line);
    if (p.options.rates != RateSource::accounts && p.options.rate_statistics) {
        out.send("Rate Statistics:");
        send_rate_statistics(p, out);
    }
    out.mark(BOLD_OFF);
    // Nothing of the run shows until all of it is ready: the plot data file is made
    // complete first, the output is put in place only then (and dropped when the plot
    // data file failed; an output that lost lines says so itself), and the plot data
    // file last.
    const bool plot_ready = out.failed() || !p.plot_file || finish_plot_file(*p.plot_file);
    out.close(plot_ready);
    out.renew();
    if (!p.plot_file) return !out.failed();
    const bool plotted = plot_ready && !out.failed() && p.plot_file->commit();
    const std::string why = p.plot_file->why();
    p.plot_file.reset();
    p.run.pfile = nullptr;
    if (out.failed()) return false;
    if (!plotted) platform().MessageBox(owner, "Cannot write plot file: " + why, "FILE ERROR", MB_OK | MB_ICONHAND);
    return plotted;
}

}  // namespace

bool start_age_prompt_needed(const Plan& plan) { return start_age_unusable(plan, first_age_visited(plan)); }

std::optional<RunRefusal> run_refusal(const Plan& plan) {
    if (auto why = age_refusal(plan)) return why;
    if (auto why = debt_refusal(plan)) return why;
    return value_refusal(plan);
}

namespace {

int16_t project(Projection& p, HWND owner, LineSink& lines, StartAgeAnswerer& start_age) {
    p.run.nexttime = 0;
    p.run.nextr = 0;
    reset_rate_statistics(p);

    if (!do_init_vazaru(p, owner, lines, start_age)) return 0;
    sortaccsorder(p.plan);
    p.accounts = AccountSlots::of(p.plan);
    const float pers = getdateper(p.options.now, p.options.b_mon, p.options.b_day);

    // The current age gets the part of the year since the last birthday, unless the
    // scenario keeps it whole; the new value stays in the scenario.
    INITIAL_VALUES& iv = p.plan.initial_values;
    iv.age_now = iv.magic_stuff == 0 ? whole_years(iv.age_now) + pers : whole_years(iv.age_now);
    p.run.age_start = whole_years(iv.age_now);
    p.run.age = p.run.age_now;

    p.run.projecting = true;
    lines.renew();
    while (p.run.age < p.run.age_end) {
        project_year(p, lines);
        const bool stop = p.run.i_savings + p.run.tf_savings + p.run.retirement - p.run.t_lib <= -p.run.allowable_debt;
        if (stop) lines.debt_stop(p.run.age);
        // A figure that is no number any more would make every later one none: the run
        // ends as the debt stop ends it, and says why.
        const std::optional<std::string> lost = stop ? std::nullopt : non_finite_figure(p.plan, p.run);
        if (lost) {
            const std::string line = non_finite_stop_line(p.run.age, *lost);
            lines.send(line);
            lines.number_stop(p.run.age, line);
        }
        p.run.age = p.run.age + 1;
        lines.renew();
        if (stop || lost) break;
    }
    const bool closed = send_closing_block(p, owner, lines);
    p.run.projecting = false;
    lines.renew();
    return closed ? 1 : 0;
}

// A run of a plan its checks have let through.
int16_t run_accepted(HWND owner, Plan& plan, const PreparedLoans* loans, RunState& run, const RunOptions& options) {
    LineSink& lines = *options.lines;
    Rand15 own_generator;
    Projection p{plan, run, options, options.generator ? *options.generator : own_generator, nullptr, loans};
    lines.follow(&run);
    const int16_t completed = project(p, owner, lines, *options.start_age);
    lines.follow(nullptr);
    return completed;
}

}  // namespace

int16_t run_projection(HWND owner, Plan& plan, RunState& run, const RunOptions& options) {
    if (const auto why = run_refusal(plan)) {
        platform().MessageBox(owner, why->text, why->caption, MB_OK | MB_ICONHAND);
        return 0;
    }
    return run_accepted(owner, plan, nullptr, run, options);
}

int16_t run_prepared(HWND owner, const PreparedPlan& prepared, Plan& plan, RunState& run, const RunOptions& options) {
    return run_accepted(owner, plan, &prepared.loans(), run, options);
}

}  // namespace qm
