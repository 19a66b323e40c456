#pragma once
// The initial values that come from the account table rather than from the user.
#include "planner/model/plan.h"

namespace qm {

// Derives the class balances and average rates of the initial values from the accounts:
// each class's balance is the sum of its accounts' initial amounts, its rate the plain
// mean of their rates (0 for a class without accounts). The savings balance and rate,
// which no account type feeds, become 0. Every account's current amount and rate start
// again from its initial ones.
void do_initial_values(Plan& plan);

}  // namespace qm
