#include "planner/engine/year_end.h"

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
void credit_interest(account_info& a, float rate, float& class_total, float& income_kind, bool taxed) {
    run.savings_interest = a.currentamt * rate * 0.01;
    if (taxed && run.savings_interest > 0)
        run.savings_tax = run.savings_tax + run.savings_interest * run.tax_rate * 0.01;
    class_total = class_total + run.savings_interest;
    a.currentamt = a.currentamt + run.savings_interest;
    run.t_income = run.t_income + run.savings_interest;
    income_kind = income_kind + run.savings_interest;
}

// Appreciation (or depreciation) of an asset or equity account.
void grow_value(account_info& a, float rate, float& class_total) {
    const float g = a.currentamt * rate * 0.01;
    run.t_appdep = run.t_appdep + g;
    class_total = class_total + g;
    a.currentamt = a.currentamt * (1 + rate * 0.01);
}

void settle_account(account_info& a, float rate) {
    switch (a.accounttype) {
        case ACC_INVESTMENT: credit_interest(a, rate, run.i_savings, run.t_tax_income, true); break;
        case ACC_TAX_FREE: credit_interest(a, rate, run.tf_savings, run.t_ntax_income, false); break;
        case ACC_RETIREMENT: credit_interest(a, rate, run.retirement, run.t_ntax_income, false); break;
        case ACC_ASSET: grow_value(a, rate, run.assets); break;
        case ACC_EQUITY: grow_value(a, rate, run.equity); break;
        default: break;
    }
}

void settle_accounts(LineSink& out) {
    // A historical year takes its portfolio return wherever a random run draws a rate.
    const int year = history_year();
    const bool random_run = year || planner.t_do_random == 1;
    if (year)
        out.send([year] { return cfmt("  Historical rates of %d in effect.", year); });
    else if (random_run)
        out.send("  Random interest rates in effect.");
    Shortfall s;
    for (int k = 0; k < accounts_in_use(); ++k) {
        account_info& a = account_at(k);
        float r = a.currentrate;
        bool do_random = false;
        if (a.random_min != 0 || a.random_max != 0) {
            r = year ? history_return(year) : get_random(a.random_min, a.random_max);
            do_random = true;
        }
        const bool drawn = do_random && random_run;
        const float rate = drawn ? r : a.currentrate;
        if (!(a.currentamt > 0)) continue;
        if (drawn) {
            count_drawn_rate(a.accounttype, rate);
            out.send([&] { return make_rate(cfmt("      %s%s", account_name(a).c_str(), " rate="), rate); });
            if (is_savings_type(a.accounttype)) {
                ++s.n;
                s.drawn = s.drawn + rate;
                s.normal = s.normal + a.currentrate;
            }
        }
        settle_account(a, rate);
    }
    if (!random_run) return;
    if (s.n > 0) {
        s.drawn = s.drawn / s.n;
        s.normal = s.normal / s.n;
    }
    if (s.drawn >= s.normal) {
        run.nexttime = 0;
        run.nextr = 0;
        run.countr = 0;
    } else {
        run.nexttime = 1;
        run.nextr = s.normal - s.drawn;
        run.countr = static_cast<int16_t>(run.countr + 1);
    }
}

// Properties of mortgages and goods bought with loans change in value every year.
void revalue_events(float age1) {
    for (int i = 0; i < events_in_use(); ++i) {
        DATA& d = event_at(i);
        if (!(d.start_age <= age1)) continue;
        if (d.type == EVENT_MORTGAGE) {
            run.equity = run.equity + appreciation_rate(d) * 0.01 * d.inflated_amount;
            d.inflated_amount = d.inflated_amount + appreciation_rate(d) * 0.01 * d.inflated_amount;
            d.equity =
                debt_repaid(d) == 0 ? d.inflated_amount - d.amount + d.down_payment + d.principal : d.inflated_amount;
        } else if (d.type == EVENT_LOAN) {
            // A loan into an account that no longer exists has no rate to follow.
            const account_info* a = account_by_id(d.to);
            if (a && (a->accounttype == ACC_ASSET || a->accounttype == ACC_EQUITY))
                d.inflated_amount = (1 + a->currentrate * 0.01) * d.inflated_amount;
        }
    }
}

void send_summary(LineSink& out) {
    auto line_if = [&](bool condition, const char* format, float v) {
        if (condition) out.send([&] { return cfmt(format, money13(v).c_str()); });
    };
    out.send("Summary:");
    // Appreciation counts as income, depreciation as outgoing.
    if (run.t_appdep > 0) run.t_income = run.t_income + run.t_appdep;
    line_if(true, "    Total Incoming=%s", run.t_income);
    line_if(run.t_deposits > 0, "       Deposits=%s", run.t_deposits);
    line_if(run.t_tax_income > 0, "       Taxable Income=%s", run.t_tax_income);
    line_if(run.t_ntax_income > 0, "       Non Taxable Income=%s", run.t_ntax_income);
    line_if(run.t_loan > 0, "       Loans=%s", run.t_loan);
    const float sold = run.p_equity + run.p_assets;
    line_if(sold > 0, "       Selling Assets/Property=%s", sold);
    line_if(run.t_appdep > 0, "       Appeciation-Depreciation=%s", run.t_appdep);

    float T =
        run.t_with + run.savings_tax + run.t_interest_paid + run.t_penalty + run.p_tax + run.with_tax + run.t_closing;
    const bool depreciation = run.t_appdep < 0;
    if (depreciation) {
        run.t_appdep = run.t_appdep * -1.0;
        T = T + run.t_appdep;
    }
    line_if(true, "    Total Outgoing=%s", T);
    line_if(run.t_with > 0, "       Withdrawals=%s", run.t_with);
    line_if(run.t_interest_paid > 0, "       Interest Paid=%s", run.t_interest_paid);
    line_if(run.with_tax > 0, "       Taxes on withdrawals=%s", run.with_tax);
    line_if(run.savings_tax > 0, "       Taxes on savings interest=%s", run.savings_tax);
    line_if(run.p_tax > 0, "       Property taxes=%s", run.p_tax);
    line_if(run.t_closing > 0, "       Closing costs=%s", run.t_closing);
    line_if(run.t_penalty > 0, "       Penalties Paid=%s", run.t_penalty);
    line_if(depreciation, "       Appeciation-Depreciation=%s", run.t_appdep);
}

}  // namespace

void do_year_end(LineSink& out, float age1, float age2) {
    auto pay = [&](float amount, int16_t kind) { subtract_out(0, age1, out, -1, amount, kind); };

    run.t_appdep = 0;
    run.t_equity = 0;
    run.savings_tax = 0;

    if (age1 >= age2) settle_accounts(out);
    revalue_events(age1);

    if (run.savings_tax > 0) {
        out.send([] { return cfmt("  Pay %s Tax On Savings Interest", money13(run.savings_tax).c_str()); });
        pay(run.savings_tax, PAY_ORDINARY);
    }
    if (run.with_tax > 0) {
        out.send([] { return cfmt("  Withdrawal Taxes = %s", money13(run.with_tax).c_str()); });
        pay(run.with_tax, PAY_WITHDRAWAL_TAXES);
    }
    if (run.t_penalty > 0) {
        out.send([] { return cfmt("  Penalties Paid = %s", money13(run.t_penalty).c_str()); });
        pay(run.t_penalty, PAY_PENALTIES);
    }

    if (planner.do_detailed == 1) send_summary(out);

    if (planner.show_accounts == 1) {
        out.send("End Of Year Account Summary:");
        for (int k = 0; k < accounts_in_use(); ++k) {
            const account_info& a = account_at(k);
            out.send([&] { return cfmt("  %s=%-20s", account_name(a).c_str(), money13(a.currentamt).c_str()); });
        }
    }

    if (age1 >= age2) plot_point();

    run.with_tax = 0;
    run.p_tax = 0;
    run.savings_tax = 0;
    run.t_closing = 0;
}

}  // namespace qm
