#pragma once
// The numbers a run can work with: a scenario file can hold values no dialog lets a user
// type, and a balance can outgrow a float over many years of growth.
#include <optional>
#include <string>

#include "planner/engine/run_state.h"
#include "planner/engine/utils.h"
#include "planner/model/plan.h"

namespace qm {

// The first value of the initial values, the accounts in use or the events' amounts that
// lies outside the bounds its dialog holds it to (an amount: beyond its size either way),
// as the run's refusal ("VALUE ERROR").
std::optional<RunRefusal> value_refusal(const Plan& plan);

// What has stopped being a finite number after a year ("the Investment Accounts balance",
// "the year's Withdrawals", "the balance of the account \"Savings\""); none while every
// balance and total of the run is one.
std::optional<std::string> non_finite_figure(const Plan& plan, const RunState& run);

// The schedule's line for a run stopped there: "Run stopped at age 71.0: the Investment
// Accounts balance is no longer a finite number."
std::string non_finite_stop_line(float age, const std::string& figure);

}  // namespace qm
