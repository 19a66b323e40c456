#pragma once
// A plan in the form that tells a change the user made from what runs do: its records
// with the run's working fields as a run's start leaves them, the start age in whole
// years and the events and accounts in one order of their own. A run works in some
// fields of the events and accounts, moves the start age to the birthday and sorts both
// tables, and the initial values' class balances and rates follow the accounts; none of
// that is a change the user made. Two plans that differ only in those have one form.
#include <cstdint>
#include <vector>

#include "planner/model/plan.h"

namespace qm {

std::vector<uint8_t> plan_fingerprint(const Plan& plan);

// Whether the user changed anything between the two plans.
bool same_plan(const Plan& a, const Plan& b);
// Whether two records are one event as the user made it, whatever runs did to them.
bool same_event(const DATA& a, const DATA& b);

}  // namespace qm
