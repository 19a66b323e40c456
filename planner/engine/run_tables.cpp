/*
 * Gives the engine access to the scenario's events and accounts and to the class balances in the
 * run state. Callers change an account through add_to_account to keep it in step with its class
 * total.
 */
#include "planner/engine/run_tables.h"

#include <algorithm>

#include "planner/engine/run_state.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"

namespace qm {

// The index is not checked; callers stay below events_in_use().
DATA& event_at(int i) { return scenario.data[static_cast<std::size_t>(i)]; }

account_info& account_at(int k) { return scenario.AccountData.accinfo[k]; }

// Returns null for an id without an account in use, so callers must test the result.
account_info* account_by_id(int id) {
    const int16_t k = get_acc_index(id);
    if (k < 0 || k >= accounts_in_use()) return nullptr;
    return &account_at(k);
}

float* class_balance(int accounttype) {
    switch (accounttype) {
        case ACC_ASSET: return &run.assets;
        case ACC_EQUITY: return &run.equity;
        case ACC_INVESTMENT: return &run.i_savings;
        case ACC_RETIREMENT: return &run.retirement;
        case ACC_TAX_FREE: return &run.tf_savings;
        default: return nullptr;
    }
}

bool is_savings_type(int accounttype) {
    return accounttype == ACC_INVESTMENT || accounttype == ACC_RETIREMENT || accounttype == ACC_TAX_FREE;
}

std::string account_name_or_empty(const account_info* a) { return a ? account_name(*a) : std::string(); }

// A type without a class balance changes nothing.
void add_to_class(int accounttype, float delta) {
    if (float* balance = class_balance(accounttype)) *balance = *balance + delta;
}

// Moves the account and its class by the same delta; changing currentamt alone would leave the
// class total behind.
void add_to_account(account_info& a, float delta) {
    a.currentamt = a.currentamt + delta;
    add_to_class(a.accounttype, delta);
}

}  // namespace qm
