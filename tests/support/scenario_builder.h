#pragma once
// Scenarios built in code for the tests and benchmarks: accounts and events put into the
// scenario records the way the planner's editors leave them.
#include <cstdint>
#include <cstdio>
#include <string>

#include "planner/model/records.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm::test {

// The initial-values total that sums the accounts of a type; nullptr for an unknown type.
inline float* class_total(int type) {
    INITIAL_VALUES& iv = scenario.initial_values;
    switch (type) {
        case ACC_ASSET: return &iv.current_assets;
        case ACC_EQUITY: return &iv.current_equity;
        case ACC_INVESTMENT: return &iv.current_i_savings;
        case ACC_RETIREMENT: return &iv.current_retirement;
        case ACC_TAX_FREE: return &iv.current_tf_savings;
        default: return nullptr;
    }
}

// Adds an account as the accounts editor does: a clean entry with its name, its order (by
// default its place in the list, from 1), the amount and rate both as entered and as
// current, its type and the next id, and its amount added into its type's total.
// Returns its id.
inline int add_account(const char* name, int type, float amount, float rate, const char* order = nullptr) {
    ACCOUNTS& t = scenario.AccountData;
    account_info& a = t.accinfo[t.no_of_accounts++];
    a = account_info{};
    std::snprintf(a.accountname, sizeof a.accountname, "%s", name);
    std::snprintf(a.order, sizeof a.order, "%s", order ? order : std::to_string(t.no_of_accounts).c_str());
    a.accountamt = a.currentamt = amount;
    a.accountrate = a.currentrate = rate;
    a.accounttype = static_cast<int16_t>(type);
    a.id = t.ID++;
    if (float* total = class_total(type)) *total += amount;
    return a.id;
}

// The account added last, for the fields add_account leaves at their defaults.
inline account_info& last_account() {
    ACCOUNTS& t = scenario.AccountData;
    return t.accinfo[t.no_of_accounts - 1];
}

// Adds an event in a clean record with its type, name and ages.
inline DATA& add_event(int type, const char* name, float start, float end) {
    DATA& d = scenario.data[static_cast<std::size_t>(scenario.current_event++)];
    d = DATA{};
    d.type = static_cast<int16_t>(type);
    std::snprintf(d.name, sizeof d.name, "%s", name);
    d.start_age = start;
    d.end_age = end;
    return d;
}

}  // namespace qm::test
