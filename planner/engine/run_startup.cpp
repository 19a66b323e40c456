/*
 * Prepares a projection for its year loop and holds services the loop calls later. do_init_vazaru
 * clears the run state, opens the sink and then the plot data file, writes the opening lines,
 * sorts the events and settles the ages; after a 0 the caller must not enter the loop. Class
 * balances stay 0 until init_initials loads them at the start age. The plan is changed in place,
 * so the event order and an answered start age stay in it.
 */
#include "planner/engine/run_startup.h"

#include <cmath>
#include <utility>

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "common/base/rand15.h"
#include "common/winsys/platform.h"
#include "planner/engine/run_state.h"
#include "planner/engine/run_tables.h"
#include "planner/engine/schedule_marks.h"
#include "planner/engine/text_helpers.h"
#include "planner/model/scenario_ops.h"
#include "plotdata/plot_reader.h"
#include "plotdata/plot_writer.h"

namespace qm {

namespace {

// February has 28 days here, so a year is always 365 days.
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
    // NaN passes neither range test below, and casting it or an out-of-range value is undefined,
    // so all three checks come before the cast.
    if (!(v == v)) return 0;
    if (v >= 32767.0f) return 32767;
    if (v <= -32768.0f) return -32768;
    return static_cast<int16_t>(v);
}

bool event_after(const DATA& a, const DATA& b) {
    return a.type > b.type || (a.type == b.type && a.start_age > b.start_age);
}

// pfile only borrows the stream plot_file owns, so both are cleared together.
void close_run_files(Projection& p, LineSink& out) {
    out.close(false);
    out.renew();
    p.plot_file.reset();
    p.run.pfile = nullptr;
}

// Opens the plot data file and writes its titles; false (after the message, with the
// sink closed again) when it cannot be opened.
bool start_plot_file(Projection& p, HWND hDlg, LineSink& out) {
    std::string why;
    p.plot_file = open_plot_file(PLOT_FILE_NAME, &why);
    p.run.pfile = p.plot_file ? p.plot_file->stream() : nullptr;
    if (!p.run.pfile) {
        platform().MessageBox(hDlg, std::string("Cannot open plot file ") + PLOT_FILE_NAME + ": " + why, "FILE ERROR",
                              MB_OK | MB_ICONHAND);
        close_run_files(p, out);
        return false;
    }
    std::string date, time;
    get_date(date, p.options.now);
    get_time(time, p.options.now);
    write_plot_titles(p.run.pfile, p.options.plot_type, p.options.scenario_path, date, time);
    return true;
}

void send_initial_rates(Projection& p, LineSink& out) {
    const INITIAL_VALUES& iv = p.plan.initial_values;
    out.send("Initial Rates:");
    for (int k = 0; k < accounts_in_use(p.plan); ++k) {
        const account_info& a = account_at(p.plan, k);
        out.send([&] { return make_rate(cfmt(" %s = ", account_name(a).c_str()), a.accountrate); });
    }
    out.send([&] { return make_rate(" Tax = ", iv.tax_rate); });
    out.send([&] { return make_rate(" Inflation = ", iv.inflation_rate); });
    out.send([&] { return make_rate(" Appreciation = ", iv.appreciation_rate); });
    out.send(HEADER_PLACE);
}

}  // namespace

float whole_years(float age) { return std::trunc(age); }

// Starts from the end age and lowers it to the earliest event. With a current age of 45.3, an
// event at 40.7 gives 40, while one at 60.5 gives 45.
float first_age_visited(const Plan& plan) {
    const INITIAL_VALUES& iv = plan.initial_values;
    float lowest = whole_years(iv.end_age);
    for (int i = 0; i < events_in_use(plan); ++i) {
        const float start = plan.data[static_cast<std::size_t>(i)].start_age;
        if (lowest > start) lowest = whole_years(start);
    }
    return lowest < iv.age_now ? lowest : whole_years(iv.age_now);
}

// A current age of 0.5 arrives here as 0 and is refused. An age equal to the end age passes, but
// the year loop then walks no year.
bool start_age_unusable(const Plan& plan, float age_now) {
    return age_now == 0 || age_now > plan.initial_values.end_age;
}

int16_t do_init_vazaru(Projection& p, HWND hDlg, LineSink& out, StartAgeAnswerer& start_age) {
    INITIAL_VALUES& iv = p.plan.initial_values;

    // The state may come from an earlier run. init_initials adds to equity and assets, so a
    // leftover would be counted again.
    p.run.retirement = 0;
    p.run.i_savings = 0;
    p.run.tf_savings = 0;
    p.run.equity = 0;
    p.run.assets = 0;
    p.run.tax_rate = iv.tax_rate;
    p.run.inflation_rate = iv.inflation_rate;
    p.run.penalty_rate = iv.penalty_rate;
    p.run.penalty_age = iv.penalty_age;
    p.run.walks = {};

    init_items(p.plan);

    // Stays null when the sink does not plot, which is what the plot writes below test.
    p.run.pfile = nullptr;
    const bool opened = out.open(hDlg, p.plan);
    out.renew();
    if (!opened) return 0;
    if (out.plots() && !start_plot_file(p, hDlg, out)) return 0;

    // The year loop skips an event whose done is 2, so a mark left by an earlier run would drop it
    // from this one.
    for (int i = 0; i < events_in_use(p.plan); ++i) event_at(p.plan, i).done = 0;

    send_initial_rates(p, out);

    // The year loop applies events in table order, so this decides their order within each year.
    sort_by_type(p.plan);

    p.run.t_lib = 0;
    p.run.t_equity = 0;

    p.run.age_now = first_age_visited(p.plan);
    p.run.age_start = iv.age_now;
    p.run.age_end = iv.end_age;

    for (int i = 0; i < events_in_use(p.plan); ++i) {
        DATA& d = event_at(p.plan, i);
        if (d.type == EVENT_LOAN || d.type == EVENT_MORTGAGE) debt_repaid(d) = 0;
    }

    if (start_age_unusable(p.plan, p.run.age_now)) {
        if (!start_age.answer(hDlg, p.run.age_now)) {
            close_run_files(p, out);
            return 0;
        }
        // The caller works out age_start again from the plan's age, so the answer must be stored
        // there too.
        iv.age_now = p.run.age_now;
    }

    zero_out(p);
    // zero_out leaves these three alone, so they are cleared separately.
    p.run.t_closing = 0;
    p.run.with_tax = 0;
    p.run.p_tax = 0;

    p.run.l_net = p.run.i_savings + p.run.tf_savings + p.run.retirement + p.run.equity + p.run.assets - p.run.t_lib;

    // Both end ages count: 60 to 90 gives 31.
    if (p.run.pfile) write_plot_counts(p.run.pfile, p.run.age_end - p.run.age_now + 1, accounts_in_use(p.plan));
    // The names must follow this sort, so that the plot data file lists the accounts in the order
    // the run uses.
    sortaccsorder(p.plan);
    if (p.run.pfile)
        for (int k = 0; k < accounts_in_use(p.plan); ++k) write_plot_account_name(p.run.pfile, account_name(account_at(p.plan, k)));
    return 1;
}

// Called when the year's age equals age_start, after zero_out and before the row is sent, so that
// row shows these balances. Savings and retirement are replaced, not added to.
void init_initials(Projection& p) {
    const INITIAL_VALUES& iv = p.plan.initial_values;
    p.run.retirement = iv.current_retirement;
    p.run.i_savings = iv.current_i_savings;
    p.run.tf_savings = iv.current_tf_savings;
    // Equity and assets built up by events before the start age stay.
    p.run.equity = p.run.equity + iv.current_equity;
    p.run.assets = p.run.assets + iv.current_assets;
    for (int k = 0; k < accounts_in_use(p.plan); ++k) {
        account_info& a = account_at(p.plan, k);
        // add_to_account changes currentamt only, so accountamt still holds the starting amount.
        a.currentamt = a.accountamt;
        a.currentrate = a.accountrate;
    }
}

void zero_out(Projection& p) {
    p.run.t_with = 0;
    p.run.t_income = 0;
    p.run.t_tax_income = 0;
    p.run.t_ntax_income = 0;
    p.run.t_interest_paid = 0;
    p.run.t_penalty = 0;
    p.run.t_loan = 0;
    p.run.p_equity = 0;
    p.run.p_assets = 0;
    p.run.t_deposits = 0;
}

float getdateper(const LocalTime& now, int bm, int bd) {
    const int cm = now.month, cd = now.day;
    // A birthday never entered (or a damaged date) gives no fraction.
    if (!in_calendar(bm, bd) || !in_calendar(cm, cd)) return 0;

    int days;
    if (bm == cm) {
        if (bd == cd) return 0;
        // A birthday later this month was last reached a year ago: the 20th seen from the 5th
        // gives 365 - 15 = 350.
        days = bd < cd ? cd - bd : 365 - (bd - cd);
    } else if (bm > cm) {
        // The birthday fell last year. From 10 November to 5 February: 20 + 31 (December) + 31
        // (January) + 5 = 87.
        days = (month_length[bm - 1] - bd) + days_of_months(bm + 1, 12) + days_of_months(1, cm - 1) + cd;
    } else {
        // From 10 March to 15 June: 21 + 61 + 15 = 97. Neighbouring months have none between them,
        // and the middle sum is 0.
        days = (month_length[bm - 1] - bd) + days_of_months(bm + 1, cm - 1) + cd;
    }
    // A day beyond its month's length (30 February) can make the count negative.
    if (days < 0) days = 0;
    // On 29 February a birthday of 1 March counts 365 days; the cap keeps the fraction below 1, so
    // it cannot add a whole year to the age.
    if (days >= 365) days = 364;
    return static_cast<float>(days / 365.0);
}

void sort_by_type(Plan& plan) { exchange_sort_events(plan, event_after); }

int16_t random_span(float min, float max) { return whole_int16(max - min); }

// Scales r down to 0 to span: with span 6, r = 16384 gives 114688 / 32768, cut to 3. For r up to
// 32767 the product stays within 32 bits even at the widest span. The result keeps min's fraction.
float draw_in_span(Rand15& generator, float min, int16_t span) {
    const int32_t r = generator.next();
    const int32_t k = (r * (span + 1)) / 32768;
    return min + k;
}

float get_random(Rand15& generator, float min, float max) {
    return draw_in_span(generator, min, random_span(min, max));
}

}  // namespace qm
