#pragma once
// A small scenario with whole ages (so runs do not depend on the date), written to a
// scenario file in the working directory and read back as the planner reads one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "support/state_fixture.h"

namespace qm::test {

inline void add_account(const char* name, int16_t type, float amount, float rate) {
    ACCOUNTS& t = scenario.AccountData;
    account_info& a = t.accinfo[t.no_of_accounts++];
    a = account_info{};
    std::snprintf(a.accountname, sizeof a.accountname, "%s", name);
    std::snprintf(a.order, sizeof a.order, "%d", t.no_of_accounts % 100);
    a.accountamt = a.currentamt = amount;
    a.accountrate = a.currentrate = rate;
    a.accounttype = type;
    a.random_min = rate - 2;
    a.random_max = rate + 2;
    a.id = t.ID++;
    INITIAL_VALUES& iv = scenario.initial_values;
    float* sum = type == ACC_INVESTMENT   ? &iv.current_i_savings
                 : type == ACC_RETIREMENT ? &iv.current_retirement
                 : type == ACC_TAX_FREE   ? &iv.current_tf_savings
                 : type == ACC_ASSET      ? &iv.current_assets
                                          : &iv.current_equity;
    *sum += amount;
}

inline DATA& add_event(int16_t type, const char* name, float start, float end) {
    DATA& d = scenario.data[static_cast<std::size_t>(scenario.current_event++)];
    d = DATA{};
    d.type = type;
    std::snprintf(d.name, sizeof d.name, "%s", name);
    d.start_age = start;
    d.end_age = end;
    return d;
}

// Ages 60 to 70: savings, a retirement account, a house with its equity, a yearly
// withdrawal, a one-time deposit and a change of rates.
inline void write_small_scenario(const std::string& path) {
    reset_all_state();
    INITIAL_VALUES& iv = scenario.initial_values;
    iv.age_now = 60;
    iv.end_age = 70;
    iv.magic_stuff = 1;
    iv.tax_rate = 20;
    iv.inflation_rate = 3;
    iv.appreciation_rate = 2;
    add_account("Savings", ACC_INVESTMENT, 150000, 5);
    add_account("IRA", ACC_RETIREMENT, 300000, 6);
    add_account("House", ACC_ASSET, 250000, 2);
    add_account("Home equity", ACC_EQUITY, 80000, 0);
    DATA& living = add_event(EVENT_WITHDRAWAL, "Living costs", 61, 69);
    living.amount = 30000;
    living.inflate_flag = 1;
    DATA& gift = add_event(EVENT_DEPOSIT, "Gift", 63, 63);
    gift.amount = 10000;
    gift.once = 1;
    gift.to = 0;
    DATA& change = add_event(EVENT_RATE_CHANGE, "Lower taxes", 65, 65);
    change.amount = 15;
    change.down_payment = 3;
    change.to = -1;
    planner.szFName = path;
    ASSERT_EQ(saveas_vazaru(), 1);
    reset_all_state();
    planner.szFName = path;
    ASSERT_EQ(get_vazaru(), 1);
}

}  // namespace qm::test
