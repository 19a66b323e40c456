#pragma once
// The engine's access to the scenario tables: counts kept within the tables, accounts
// found by id without ever reaching outside the table, names of accounts that may be missing.
#include <string>

#include "planner/engine/run_state.h"
#include "planner/model/records.h"
#include "planner/model/scenario_ops.h"

namespace qm {

// Defined here, since the year loops of every part of the engine call them.
inline DATA& event_at(Plan& plan, int i) { return plan.data[static_cast<std::size_t>(i)]; }
inline account_info& account_at(Plan& plan, int k) { return plan.AccountData.accinfo[k]; }

// The account whose id is `id`, or nullptr when no account has it: found in the slots the
// run built once its accounts were in order.
inline account_info* account_by_id(Projection& p, int id) {
    const int k = p.accounts.slot(id);
    if (k < 0 || k >= accounts_in_use(p.plan)) return nullptr;
    return &account_at(p.plan, k);
}

// The run's class balance of an account type; nullptr for a type outside 0 to 4.
inline float* class_balance(RunState& run, int accounttype) {
    switch (accounttype) {
        case ACC_ASSET: return &run.assets;
        case ACC_EQUITY: return &run.equity;
        case ACC_INVESTMENT: return &run.i_savings;
        case ACC_RETIREMENT: return &run.retirement;
        case ACC_TAX_FREE: return &run.tf_savings;
        default: return nullptr;
    }
}

// Investment, Vazarument or Tax Free Savings.
inline bool is_savings_type(int accounttype) {
    return accounttype == ACC_INVESTMENT || accounttype == ACC_RETIREMENT || accounttype == ACC_TAX_FREE;
}

// The account's name, or an empty name for no account.
std::string account_name_or_empty(const account_info* a);

// Money into (delta > 0) or out of (delta < 0) a class balance, or an account and its
// class balance. Subtracting is adding the negated amount, bit for bit.
inline void add_to_class(RunState& run, int accounttype, float delta) {
    if (float* balance = class_balance(run, accounttype)) *balance = *balance + delta;
}
inline void add_to_account(RunState& run, account_info& a, float delta) {
    a.currentamt = a.currentamt + delta;
    add_to_class(run, a.accounttype, delta);
}

}  // namespace qm
