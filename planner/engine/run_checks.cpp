#include "planner/engine/run_checks.h"

#include <cmath>
#include <iterator>

#include "common/base/cfmt.h"
#include "planner/engine/run_state.h"
#include "planner/engine/run_tables.h"
#include "planner/model/scenario_ops.h"

namespace qm {

namespace {

// The bounds of the dialogs that enter these fields.
// Amounts: the dialogs take none below 0, but a file may hold a small debt, which every
// run shows as such; only a size no dialog takes is refused.
constexpr float MOST_AMOUNT = 100000000.0f;
constexpr float ACCOUNT_RATE_BOUND = 99.0f;  // an account's rate and random bounds, either sign
constexpr float INFLATION_BOUND = 20.0f;     // the inflation rate, either sign
constexpr float MOST_RATE = 1000.0f;         // tax and penalty rates

struct Bounded {
    std::string name;
    float value;
    float lower;
    float upper;
};

std::optional<RunRefusal> first_outside(const std::vector<Bounded>& values) {
    for (const Bounded& b : values) {
        if (b.value >= b.lower && b.value <= b.upper) continue;
        return RunRefusal{cfmt("The %s %g must be between %g and %g.", b.name.c_str(), static_cast<double>(b.value),
                               static_cast<double>(b.lower), static_cast<double>(b.upper)),
                          "VALUE ERROR"};
    }
    return std::nullopt;
}

bool moves_an_amount(const DATA& d) {
    return d.type == EVENT_WITHDRAWAL || d.type == EVENT_DEPOSIT || d.type == EVENT_TRANSFER || d.type == EVENT_LOAN ||
           d.type == EVENT_MORTGAGE;
}

}  // namespace

std::optional<RunRefusal> value_refusal(const Plan& plan) {
    const INITIAL_VALUES& iv = plan.initial_values;
    std::vector<Bounded> values = {
        {"inflation rate", iv.inflation_rate, -INFLATION_BOUND, INFLATION_BOUND},
        {"tax rate", iv.tax_rate, 0, MOST_RATE},
        {"penalty rate", iv.penalty_rate, 0, MOST_RATE},
    };
    for (int k = 0; k < accounts_in_use(plan); ++k) {
        const account_info& a = plan.AccountData.accinfo[k];
        const std::string of = " of the account \"" + account_name(a) + "\"";
        values.push_back({"amount" + of, a.accountamt, -MOST_AMOUNT, MOST_AMOUNT});
        values.push_back({"rate" + of, a.accountrate, -ACCOUNT_RATE_BOUND, ACCOUNT_RATE_BOUND});
        values.push_back({"lowest random rate" + of, a.random_min, -ACCOUNT_RATE_BOUND, ACCOUNT_RATE_BOUND});
        values.push_back({"highest random rate" + of, a.random_max, -ACCOUNT_RATE_BOUND, ACCOUNT_RATE_BOUND});
    }
    for (int i = 0; i < events_in_use(plan); ++i) {
        const DATA& d = plan.data[static_cast<std::size_t>(i)];
        if (moves_an_amount(d))
            values.push_back({"amount of the event \"" + event_name(d) + "\"", d.amount, -MOST_AMOUNT, MOST_AMOUNT});
    }
    return first_outside(values);
}

std::optional<std::string> non_finite_figure(const Plan& plan, const RunState& run) {
    static constexpr const char* names[] = {
        "the Investment Accounts balance",
        "the Tax Free Accounts balance",
        "the Vazarument Accounts balance",
        "the Asset Accounts balance",
        "the Equity",
        "the Liabilities",
        "the year's Total Incoming",
        "the year's Withdrawals",
        "the year's Deposits",
        "the year's Taxable Income",
        "the year's Non Taxable Income",
        "the year's Interest Paid",
        "the year's Penalties Paid",
        "the year's Taxes Paid",
        "the year's Loans",
    };
    const float figures[] = {
        run.i_savings,     run.tf_savings,
        run.retirement,    run.assets,
        run.equity,        run.t_lib,
        run.t_income,      run.t_with,
        run.t_deposits,    run.t_tax_income,
        run.t_ntax_income, run.t_interest_paid,
        run.t_penalty,     run.p_tax + run.savings_tax,
        run.t_loan,
    };
    static_assert(std::size(names) == std::size(figures));
    // Asked after every year of every run, so without a branch per figure: a figure times
    // zero is a zero, but NaN for an infinity or NaN, and a sum of zeros stays a number.
    float probe = 0;
    for (float v : figures) probe = probe + v * 0.0f;
    const int accounts = accounts_in_use(plan);
    for (int k = 0; k < accounts; ++k) probe = probe + plan.AccountData.accinfo[k].currentamt * 0.0f;
    if (probe == probe) return std::nullopt;

    for (std::size_t f = 0; f < std::size(figures); ++f)
        if (!std::isfinite(figures[f])) return std::string(names[f]);
    for (int k = 0; k < accounts; ++k) {
        const account_info& a = plan.AccountData.accinfo[k];
        if (!std::isfinite(a.currentamt)) return "the balance of the account \"" + account_name(a) + "\"";
    }
    return std::nullopt;
}

std::string non_finite_stop_line(float age, const std::string& figure) {
    return cfmt("Run stopped at age %.1f: %s is no longer a finite number.", static_cast<double>(age), figure.c_str());
}

}  // namespace qm
