#include "planner/services/plan_fingerprint.h"

#include <algorithm>

#include "planner/engine/run_startup.h"
#include "planner/model/records_io.h"
#include "planner/model/scenario_ops.h"

namespace qm {

namespace {

std::vector<uint8_t> event_fingerprint(DATA d) {
    clear_run_fields(d);
    d.index = 0;  // the line of the scenario view that describes it
    if (d.type == EVENT_LOAN || d.type == EVENT_MORTGAGE) {
        debt_repaid(d) = 0;
        d.monthly_payment = 0;  // a run works it out again from the loan's terms
    }
    return record_bytes(d);
}

std::vector<uint8_t> account_fingerprint(account_info a) {
    a.currentamt = a.accountamt;
    a.currentrate = a.accountrate;
    return record_bytes(a);
}

}  // namespace

std::vector<uint8_t> plan_fingerprint(const Plan& plan) {
    std::vector<std::vector<uint8_t>> events;
    for (int i = 0; i < events_in_use(plan); ++i)
        events.push_back(event_fingerprint(plan.data[static_cast<std::size_t>(i)]));
    std::vector<std::vector<uint8_t>> accounts;
    for (int k = 0; k < accounts_in_use(plan); ++k) accounts.push_back(account_fingerprint(plan.AccountData.accinfo[k]));
    std::sort(events.begin(), events.end());
    std::sort(accounts.begin(), accounts.end());

    INITIAL_VALUES iv = plan.initial_values;
    iv.no_of_events = static_cast<int16_t>(events.size());
    iv.age_now = whole_years(iv.age_now);
    // The class balances and rates are worked out from the accounts whenever the accounts
    // editor of the bar or the initial values dialog opens (in whatever order the table
    // then stands): the user changes them only by changing an account.
    for (float INITIAL_VALUES::*derived :
         {&INITIAL_VALUES::current_savings, &INITIAL_VALUES::current_i_savings, &INITIAL_VALUES::current_tf_savings,
          &INITIAL_VALUES::current_retirement, &INITIAL_VALUES::current_equity, &INITIAL_VALUES::current_assets,
          &INITIAL_VALUES::savings_rate, &INITIAL_VALUES::i_savings_rate, &INITIAL_VALUES::tf_savings_rate,
          &INITIAL_VALUES::retirement_rate, &INITIAL_VALUES::appreciation_rate, &INITIAL_VALUES::depreciation_rate})
        iv.*derived = 0;
    ACCOUNTS table = plan.AccountData;  // its counts and the next account id
    std::fill(std::begin(table.accinfo), std::end(table.accinfo), account_info{});

    std::vector<uint8_t> out = record_bytes(iv);
    for (const auto& e : events) out.insert(out.end(), e.begin(), e.end());
    for (const auto& a : accounts) out.insert(out.end(), a.begin(), a.end());
    const std::vector<uint8_t> rest = record_bytes(table);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

bool same_plan(const Plan& a, const Plan& b) { return plan_fingerprint(a) == plan_fingerprint(b); }

bool same_event(const DATA& a, const DATA& b) { return event_fingerprint(a) == event_fingerprint(b); }

}  // namespace qm
