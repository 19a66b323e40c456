/*
 * Settles a projected year. Interest and growth go into the accounts and the class totals, then
 * mortgages and loan goods take their new values, and only then are the year's taxes and penalties
 * drawn from savings through subtract_out. The steps share the sums in p.run: settling an account
 * adds to the savings tax, and paying that tax can add to the withdrawal tax and the penalty, so
 * the order of the payments matters. The year's flows and the summary read those sums before the
 * last lines clear four of them.
 */
#include "planner/engine/year_end.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "common/base/cfmt.h"
#include "planner/engine/history_rates.h"
#include "planner/engine/plot_points.h"
#include "planner/engine/rate_statistics.h"
#include "planner/engine/run_startup.h"
#include "planner/engine/run_state.h"
#include "planner/engine/run_tables.h"
#include "planner/engine/text_helpers.h"
#include "planner/engine/withdrawals.h"
#include "planner/model/state.h"

namespace qm {

namespace {

// Sums of the drawn and the normal rates of the savings accounts settled at drawn rates.
struct Shortfall {
    int n = 0;
    float drawn = 0;
    float normal = 0;
};

// Interest of a savings account into its class and the year's income; only investment
// interest is taxed, and only when positive.
void credit_interest(Projection& p, account_info& a, float rate, float& class_total, float& income_kind, bool taxed) {
    // The interest is kept in a run field, so after the loop it holds that of the account credited
    // last. At 5 per cent a balance of 1000 gives 50, and a tax rate of 20 then adds 10 to
    // savings_tax.
    p.run.savings_interest = a.currentamt * rate * 0.01;
    // A negative rate lowers the balance, the class total and the income below, but it takes
    // nothing off the tax.
    if (taxed && p.run.savings_interest > 0)
        p.run.savings_tax = p.run.savings_tax + p.run.savings_interest * p.run.tax_rate * 0.01;
    class_total = class_total + p.run.savings_interest;
    a.currentamt = a.currentamt + p.run.savings_interest;
    p.run.t_income = p.run.t_income + p.run.savings_interest;
    income_kind = income_kind + p.run.savings_interest;
}

// Appreciation (or depreciation) of an asset or equity account.
void grow_value(Projection& p, account_info& a, float rate, float& class_total) {
    // Worked out before the balance changes, so that the class total and the year's appreciation
    // move by the same amount as the account.
    const float g = a.currentamt * rate * 0.01;
    p.run.t_appdep = p.run.t_appdep + g;
    class_total = class_total + g;
    a.currentamt = a.currentamt * (1 + rate * 0.01);
}

// Picks the class total that must move with the account's balance. Both change together here, as
// in subtract_out, so that a class total keeps following the accounts of its type. An account of
// another type keeps its balance.
void settle_account(Projection& p, account_info& a, float rate) {
    switch (a.accounttype) {
        case ACC_INVESTMENT: credit_interest(p, a, rate, p.run.i_savings, p.run.t_tax_income, true); break;
        case ACC_TAX_FREE: credit_interest(p, a, rate, p.run.tf_savings, p.run.t_ntax_income, false); break;
        case ACC_RETIREMENT: credit_interest(p, a, rate, p.run.retirement, p.run.t_ntax_income, false); break;
        case ACC_ASSET: grow_value(p, a, rate, p.run.assets); break;
        case ACC_EQUITY: grow_value(p, a, rate, p.run.equity); break;
        default: break;
    }
}

// Whether an account draws its rate each year: either random bound is not zero (NaN is
// not). Asked of every account every year, so as one test of the bounds' bits without
// their signs.
bool draws_rate(const account_info& a) {
    uint32_t low;
    uint32_t high;
    std::memcpy(&low, &a.random_min, sizeof low);
    std::memcpy(&high, &a.random_max, sizeof high);
    // Dropping the sign bit makes -0.0 count as zero: its bits are 0x80000000, which the mask
    // turns into 0.
    return ((low | high) & 0x7fffffffu) != 0;
}

// Gives each account with money its year's interest or growth, at the drawn rate in a random or
// historical run and otherwise at its current rate. It then compares the plain averages of drawn
// and current rates over the savings accounts, whatever their balances, and leaves the outcome in
// nexttime, nextr and countr.
void settle_accounts(Projection& p, LineSink& out) {
    // A historical year takes its portfolio return wherever a random run draws a rate.
    const int year = history_year(p);
    const bool random_run = year || p.options.rates == RateSource::random;
    if (year)
        out.send([year] { return cfmt("  Historical rates of %d in effect.", year); });
    else if (random_run)
        out.send("  Random interest rates in effect.");
    Shortfall s;
    const int accounts = accounts_in_use(p.plan);
    for (int k = 0; k < accounts; ++k) {
        account_info& a = account_at(p.plan, k);
        float r = a.currentrate;
        bool do_random = false;
        if (draws_rate(a)) {
            // Drawn before the balance is looked at, and even when a historical return replaces
            // the result or the run uses fixed rates. The number of draws thus depends on the
            // accounts' bounds alone, and an account running empty does not shift the draws of
            // those after it.
            r = draw_in_span(p.generator, a.random_min, p.accounts.random_span(k));
            if (year) r = history_return(p, year);
            do_random = true;
        }
        const bool drawn = do_random && random_run;
        const float rate = drawn ? r : a.currentrate;
        // Skips empty and negative balances, and a NaN as well. Such an account is neither counted
        // nor listed with a rate.
        if (!(a.currentamt > 0)) continue;
        if (drawn) {
            count_drawn_rate(p, a.accounttype, rate);
            out.send([&] { return make_rate(cfmt("      %s%s", account_name(a).c_str(), " rate="), rate); });
            if (is_savings_type(a.accounttype)) {
                ++s.n;
                s.drawn = s.drawn + rate;
                s.normal = s.normal + a.currentrate;
            }
        }
        settle_account(p, a, rate);
    }
    // A run at fixed rates leaves nexttime, nextr and countr as they were.
    if (!random_run) return;
    // With no savings account settled at a drawn rate both sums stay 0, so the comparison below
    // takes the first branch and clears the shortfall.
    if (s.n > 0) {
        s.drawn = s.drawn / s.n;
        s.normal = s.normal / s.n;
    }
    if (s.drawn >= s.normal) {
        p.run.nexttime = 0;
        p.run.nextr = 0;
        p.run.countr = 0;
    } else {
        p.run.nexttime = 1;
        // Drawn rates of 3 and 5 against current rates of 6 and 6 average 4 and 6, so nextr
        // becomes 2. countr goes up with each such year, and the other branch sets it back to 0.
        p.run.nextr = s.normal - s.drawn;
        p.run.countr = static_cast<int16_t>(p.run.countr + 1);
    }
}

// Properties of mortgages and goods bought with loans change in value every year.
void revalue_events(Projection& p, float age1) {
    const int events = events_in_use(p.plan);
    for (int i = 0; i < events; ++i) {
        DATA& d = event_at(p.plan, i);
        // An event that starts at a later age keeps its value until then.
        if (!(d.start_age <= age1)) continue;
        if (d.type == EVENT_MORTGAGE) {
            // The class total takes its share from the old value, so this stands before the value
            // itself grows. At 3 per cent a value of 200000 adds 6000 to the equity class and
            // becomes 206000.
            p.run.equity = p.run.equity + appreciation_rate(d) * 0.01 * d.inflated_amount;
            d.inflated_amount = d.inflated_amount + appreciation_rate(d) * 0.01 * d.inflated_amount;
            // While debt_repaid gives 0, the equity is the growth over the amount plus what has
            // been paid in: 206000 - 200000 + 40000 down + 5000 principal is 51000. Otherwise it
            // is the whole value.
            d.equity =
                debt_repaid(d) == 0 ? d.inflated_amount - d.amount + d.down_payment + d.principal : d.inflated_amount;
        } else if (d.type == EVENT_LOAN) {
            // A loan into an account that no longer exists has no rate to follow.
            const account_info* a = account_by_id(p, d.to);
            // Follows the account's current rate even in a year settled at a drawn one, since
            // settle_accounts does not store the drawn rate in the account. Only the event's own
            // value changes here, not a class total.
            if (a && (a->accounttype == ACC_ASSET || a->accounttype == ACC_EQUITY))
                d.inflated_amount = (1 + a->currentrate * 0.01) * d.inflated_amount;
        }
    }
}

// Writes the year's totals and, under each, the parts that are above zero. It changes the run's
// sums on the way: appreciation is added to t_income, and depreciation is turned positive in
// t_appdep.
void send_summary(Projection& p, LineSink& out) {
    auto line_if = [&](bool condition, const char* format, float v) {
        if (condition) out.send([&] { return cfmt(format, money13(v).c_str()); });
    };
    out.send("Summary:");
    // Appreciation counts as income, depreciation as outgoing.
    if (p.run.t_appdep > 0) p.run.t_income = p.run.t_income + p.run.t_appdep;
    line_if(true, "    Total Incoming=%s", p.run.t_income);
    line_if(p.run.t_deposits > 0, "       Deposits=%s", p.run.t_deposits);
    line_if(p.run.t_tax_income > 0, "       Taxable Income=%s", p.run.t_tax_income);
    line_if(p.run.t_ntax_income > 0, "       Non Taxable Income=%s", p.run.t_ntax_income);
    line_if(p.run.t_loan > 0, "       Loans=%s", p.run.t_loan);
    const float sold = p.run.p_equity + p.run.p_assets;
    line_if(sold > 0, "       Selling Assets/Property=%s", sold);
    line_if(p.run.t_appdep > 0, "       Appeciation-Depreciation=%s", p.run.t_appdep);

    float T =
        p.run.t_with + p.run.savings_tax + p.run.t_interest_paid + p.run.t_penalty + p.run.p_tax + p.run.with_tax + p.run.t_closing;
    // Remembered before the sign is turned, because afterwards t_appdep no longer tells
    // depreciation from appreciation. With -500 here and 1200 of other outgoings the total is
    // 1700.
    const bool depreciation = p.run.t_appdep < 0;
    if (depreciation) {
        p.run.t_appdep = p.run.t_appdep * -1.0;
        T = T + p.run.t_appdep;
    }
    line_if(true, "    Total Outgoing=%s", T);
    line_if(p.run.t_with > 0, "       Withdrawals=%s", p.run.t_with);
    line_if(p.run.t_interest_paid > 0, "       Interest Paid=%s", p.run.t_interest_paid);
    line_if(p.run.with_tax > 0, "       Taxes on withdrawals=%s", p.run.with_tax);
    line_if(p.run.savings_tax > 0, "       Taxes on savings interest=%s", p.run.savings_tax);
    line_if(p.run.p_tax > 0, "       Property taxes=%s", p.run.p_tax);
    line_if(p.run.t_closing > 0, "       Closing costs=%s", p.run.t_closing);
    line_if(p.run.t_penalty > 0, "       Penalties Paid=%s", p.run.t_penalty);
    line_if(depreciation, "       Appeciation-Depreciation=%s", p.run.t_appdep);
}

}  // namespace

void do_year_end(Projection& p, LineSink& out, float age1, float age2) {
    // Principal 0 and event -1 keep subtract_out from writing a loan payment line.
    auto pay = [&](float amount, int16_t kind) { subtract_out(p, 0, age1, out, -1, amount, kind); };

    p.run.t_appdep = 0;
    p.run.t_equity = 0;
    p.run.savings_tax = 0;

    // Before the start age no account earns anything, and savings_tax stays 0. The events are
    // still revalued.
    if (age1 >= age2) settle_accounts(p, out);
    revalue_events(p, age1);

    if (p.run.savings_tax > 0) {
        out.send([&] { return cfmt("  Pay %s Tax On Savings Interest", money13(p.run.savings_tax).c_str()); });
        // Paid first and as an ordinary withdrawal, so the draw can itself be taxed: 100 taken
        // from a retirement account at a tax rate of 20 adds 20 to with_tax, which the next step
        // pays.
        pay(p.run.savings_tax, PAY_ORDINARY);
    }
    if (p.run.with_tax > 0) {
        out.send([&] { return cfmt("  Withdrawal Taxes = %s", money13(p.run.with_tax).c_str()); });
        // This kind and the penalty kind below are not charged again by subtract_out, so paying
        // these amounts does not make them grow.
        pay(p.run.with_tax, PAY_WITHDRAWAL_TAXES);
    }
    if (p.run.t_penalty > 0) {
        out.send([&] { return cfmt("  Penalties Paid = %s", money13(p.run.t_penalty).c_str()); });
        pay(p.run.t_penalty, PAY_PENALTIES);
    }

    // Stands after the payments, which can still raise with_tax and t_penalty, and before the sums
    // are cleared.
    if (age1 >= age2)
        out.year_flows(
            {age1, p.run.t_with, p.run.t_deposits, p.run.with_tax, p.run.savings_tax, p.run.t_penalty, p.run.p_tax});
    if (p.options.detailed) send_summary(p, out);

    if (p.options.accounts) {
        out.send("End Of Year Account Summary:");
        for (int k = 0; k < accounts_in_use(p.plan); ++k) {
            const account_info& a = account_at(p.plan, k);
            out.send([&] { return cfmt("  %s=%-20s", account_name(a).c_str(), money13(a.currentamt).c_str()); });
        }
    }

    if (age1 >= age2) plot_point(p);

    // Withdrawals only add to with_tax, so without this the next year end would pay the same tax
    // again.
    p.run.with_tax = 0;
    p.run.p_tax = 0;
    p.run.savings_tax = 0;
    p.run.t_closing = 0;
}

}  // namespace qm
