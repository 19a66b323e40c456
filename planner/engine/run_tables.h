#pragma once
// The engine's access to the scenario tables: counts kept within the tables, accounts
// found by id without ever reaching outside the table, names of accounts that may be missing.
#include <string>

#include "planner/engine/run_state.h"
#include "planner/model/records.h"
#include "planner/model/scenario_ops.h"

namespace qm {

DATA& event_at(Plan& plan, int i);
account_info& account_at(Plan& plan, int k);

// The account whose id is `id`, or nullptr when no account has it: found in the slots the
// run built once its accounts were in order.
account_info* account_by_id(Projection& p, int id);

// The run's class balance of an account type; nullptr for a type outside 0 to 4.
float* class_balance(RunState& run, int accounttype);
bool is_savings_type(int accounttype);  // Investment, Vazarument or Tax Free Savings

// The account's name, or an empty name for no account.
std::string account_name_or_empty(const account_info* a);

// Money into (delta > 0) or out of (delta < 0) a class balance, or an account and its
// class balance. Subtracting is adding the negated amount, bit for bit.
void add_to_class(RunState& run, int accounttype, float delta);
void add_to_account(RunState& run, account_info& a, float delta);

}  // namespace qm
