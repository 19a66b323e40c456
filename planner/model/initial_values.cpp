/*
 * Rebuilds the class figures in one pass over the accounts in use, a table of member pointers
 * choosing the fields each account feeds.
 */
#include "planner/model/initial_values.h"

#include "planner/model/scenario_ops.h"

namespace qm {

namespace {

// A row's position in CLASS_FIELDS must equal its AccountType value, since accounttype is the
// index.
struct ClassFields {
    float INITIAL_VALUES::*balance;
    float INITIAL_VALUES::*rate;
};

// By account type, the fields its accounts feed.
constexpr ClassFields CLASS_FIELDS[no_of_acc_types] = {
    {&INITIAL_VALUES::current_assets, &INITIAL_VALUES::depreciation_rate},
    {&INITIAL_VALUES::current_equity, &INITIAL_VALUES::appreciation_rate},
    {&INITIAL_VALUES::current_i_savings, &INITIAL_VALUES::i_savings_rate},
    {&INITIAL_VALUES::current_retirement, &INITIAL_VALUES::retirement_rate},
    {&INITIAL_VALUES::current_tf_savings, &INITIAL_VALUES::tf_savings_rate},
};

}  // namespace

void do_initial_values(Plan& plan) {
    INITIAL_VALUES& iv = plan.initial_values;
    float rate_sum[no_of_acc_types] = {};
    int count[no_of_acc_types] = {};
    iv.current_savings = 0.0f;
    // Cleared first because the loop below adds to them; a repeated call would otherwise double
    // the balances.
    for (const ClassFields& f : CLASS_FIELDS) iv.*f.balance = 0.0f;

    const int n = accounts_in_use(plan);
    for (int i = 0; i < n; ++i) {
        account_info& a = plan.AccountData.accinfo[i];
        a.currentamt = a.accountamt;
        a.currentrate = a.accountrate;
        // Must precede the indexing below, which a type outside the table would overrun.
        if (!valid_account_type(a.accounttype)) continue;
        iv.*CLASS_FIELDS[a.accounttype].balance += a.accountamt;
        rate_sum[a.accounttype] += a.accountrate;
        ++count[a.accounttype];
    }

    iv.savings_rate = 0.0f;
    // Amounts carry no weight: rates 4 and 6 give 5. Testing the count avoids 0/0, a NaN that
    // read_plan refuses.
    for (int t = 0; t < no_of_acc_types; ++t)
        iv.*CLASS_FIELDS[t].rate = count[t] > 0 ? rate_sum[t] / static_cast<float>(count[t]) : 0.0f;
}

}  // namespace qm
