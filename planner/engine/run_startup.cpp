#include "planner/engine/run_startup.h"

#include <cmath>
#include <utility>

#include "common/base/cfmt.h"
#include "common/base/clock.h"
#include "common/base/money_text.h"
#include "common/base/rand15.h"
#include "common/winsys/platform.h"
#include "planner/engine/run_state.h"
#include "planner/engine/run_tables.h"
#include "planner/engine/schedule_marks.h"
#include "planner/engine/text_helpers.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "plotdata/plot_reader.h"
#include "plotdata/plot_writer.h"

namespace qm {

namespace {

constexpr int month_length[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Lengths of the months first to last (1 to 12); none when first is beyond last.
int days_of_months(int first, int last) {
    int days = 0;
    for (int m = first; m <= last; ++m) days += month_length[m - 1];
    return days;
}

bool in_calendar(int month, int day) { return month >= 1 && month <= 12 && day >= 1 && day <= 31; }

// A float's whole part as a 16-bit integer, held within its range (NaN gives 0).
int16_t whole_int16(float v) {
    if (!(v == v)) return 0;
    if (v >= 32767.0f) return 32767;
    if (v <= -32768.0f) return -32768;
    return static_cast<int16_t>(v);
}

bool event_after(const DATA& a, const DATA& b) {
    return a.type > b.type || (a.type == b.type && a.start_age > b.start_age);
}

void close_run_files(LineSink& out) {
    out.close(false);
    run_plot_file.reset();
    run.pfile = nullptr;
}

// Opens the plot data file and writes its titles; false (after the message, with the
// sink closed again) when it cannot be opened.
bool start_plot_file(HWND hDlg, LineSink& out) {
    std::string why;
    run_plot_file = open_plot_file(PLOT_FILE_NAME, &why);
    run.pfile = run_plot_file ? run_plot_file->stream() : nullptr;
    if (!run.pfile) {
        platform().MessageBox(hDlg, std::string("Cannot open plot file ") + PLOT_FILE_NAME + ": " + why, "FILE ERROR",
                              MB_OK | MB_ICONHAND);
        close_run_files(out);
        return false;
    }
    std::string date, time;
    get_date(date);
    get_time(time);
    write_plot_titles(run.pfile, planner.plot_type, planner.szFName, date, time);
    return true;
}

void send_initial_rates(LineSink& out) {
    const INITIAL_VALUES& iv = scenario.initial_values;
    out.send("Initial Rates:");
    for (int k = 0; k < accounts_in_use(); ++k) {
        const account_info& a = account_at(k);
        out.send([&] { return make_rate(cfmt(" %s = ", account_name(a).c_str()), a.accountrate); });
    }
    out.send([&] { return make_rate(" Tax = ", iv.tax_rate); });
    out.send([&] { return make_rate(" Inflation = ", iv.inflation_rate); });
    out.send([&] { return make_rate(" Appreciation = ", iv.appreciation_rate); });
    out.send(HEADER_PLACE);
}

}  // namespace

float whole_years(float age) { return std::trunc(age); }

float first_age_visited() {
    const INITIAL_VALUES& iv = scenario.initial_values;
    float lowest = whole_years(iv.end_age);
    for (int i = 0; i < events_in_use(); ++i) {
        const float start = event_at(i).start_age;
        if (lowest > start) lowest = whole_years(start);
    }
    return lowest < iv.age_now ? lowest : whole_years(iv.age_now);
}

bool start_age_unusable(float age_now) { return age_now == 0 || age_now > scenario.initial_values.end_age; }

int16_t do_init_vazaru(HWND hDlg, LineSink& out, StartAgeAnswerer& start_age) {
    INITIAL_VALUES& iv = scenario.initial_values;

    run.retirement = 0;
    run.i_savings = 0;
    run.tf_savings = 0;
    run.equity = 0;
    run.assets = 0;
    run.tax_rate = iv.tax_rate;
    run.inflation_rate = iv.inflation_rate;
    run.penalty_rate = iv.penalty_rate;
    run.penalty_age = iv.penalty_age;
    run.walks = {};

    init_items();

    run.pfile = nullptr;
    if (!out.open(hDlg)) return 0;
    if (out.plots() && !start_plot_file(hDlg, out)) return 0;

    for (int i = 0; i < events_in_use(); ++i) event_at(i).done = 0;

    send_initial_rates(out);

    sort_by_type();

    run.t_lib = 0;
    run.t_equity = 0;

    run.age_now = first_age_visited();
    run.age_start = iv.age_now;
    run.age_end = iv.end_age;

    for (int i = 0; i < events_in_use(); ++i) {
        DATA& d = event_at(i);
        if (d.type == EVENT_LOAN || d.type == EVENT_MORTGAGE) debt_repaid(d) = 0;
    }

    if (start_age_unusable(run.age_now)) {
        if (!start_age.answer(hDlg)) {
            close_run_files(out);
            return 0;
        }
        iv.age_now = run.age_now;
    }

    zero_out();
    run.t_closing = 0;
    run.with_tax = 0;
    run.p_tax = 0;

    run.l_net = run.i_savings + run.tf_savings + run.retirement + run.equity + run.assets - run.t_lib;

    if (run.pfile) write_plot_counts(run.pfile, run.age_end - run.age_now + 1, accounts_in_use());
    sortaccsorder();
    if (run.pfile)
        for (int k = 0; k < accounts_in_use(); ++k) write_plot_account_name(run.pfile, account_name(account_at(k)));
    return 1;
}

void init_initials() {
    const INITIAL_VALUES& iv = scenario.initial_values;
    run.retirement = iv.current_retirement;
    run.i_savings = iv.current_i_savings;
    run.tf_savings = iv.current_tf_savings;
    // Equity and assets built up by events before the start age stay.
    run.equity = run.equity + iv.current_equity;
    run.assets = run.assets + iv.current_assets;
    for (int k = 0; k < accounts_in_use(); ++k) {
        account_info& a = account_at(k);
        a.currentamt = a.accountamt;
        a.currentrate = a.accountrate;
    }
}

void zero_out() {
    run.t_with = 0;
    run.t_income = 0;
    run.t_tax_income = 0;
    run.t_ntax_income = 0;
    run.t_interest_paid = 0;
    run.t_penalty = 0;
    run.t_loan = 0;
    run.p_equity = 0;
    run.p_assets = 0;
    run.t_deposits = 0;
}

float getdateper() {
    const LocalTime now = local_now();
    const int cm = now.month, cd = now.day;
    const int bm = planner.b_mon, bd = planner.b_day;
    // A birthday never entered (or a damaged date) gives no fraction.
    if (!in_calendar(bm, bd) || !in_calendar(cm, cd)) return 0;

    int days;
    if (bm == cm) {
        if (bd == cd) return 0;
        days = bd < cd ? cd - bd : 365 - (bd - cd);
    } else if (bm > cm) {
        days = (month_length[bm - 1] - bd) + days_of_months(bm + 1, 12) + days_of_months(1, cm - 1) + cd;
    } else {
        days = (month_length[bm - 1] - bd) + days_of_months(bm + 1, cm - 1) + cd;
    }
    // A day beyond its month's length (30 February) can make the count negative.
    if (days < 0) days = 0;
    if (days >= 365) days = 364;
    return static_cast<float>(days / 365.0);
}

void sort_by_type() { exchange_sort_events(event_after); }

float get_random(float min, float max) {
    const int16_t span = whole_int16(max - min);
    const int32_t r = rand15();
    const int32_t k = (r * (span + 1)) / 32768;
    return min + k;
}

}  // namespace qm
