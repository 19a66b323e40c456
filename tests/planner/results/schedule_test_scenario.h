#pragma once
// A small scenario with whole ages (so runs do not depend on the date), written to a
// scenario file in the working directory and read back as the planner reads one.
#include <gtest/gtest.h>

#include <string>

#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "planner/services/open_plan.h"

namespace qm::test {

// An account whose rate may vary 2 points either way in random runs.
inline void add_varying_account(const char* name, int type, float amount, float rate) {
    add_account(name, type, amount, rate);
    account_info& a = last_account();
    a.random_min = rate - 2;
    a.random_max = rate + 2;
}

// Ages 60 to 70: savings, a retirement account, a house with its equity, a yearly
// withdrawal, a one-time deposit and a change of rates.
inline void write_small_scenario(const std::string& path) {
    reset_program_state();
    INITIAL_VALUES& iv = scenario.initial_values;
    iv.age_now = 60;
    iv.end_age = 70;
    iv.magic_stuff = 1;
    iv.tax_rate = 20;
    iv.inflation_rate = 3;
    iv.appreciation_rate = 2;
    add_varying_account("Savings", ACC_INVESTMENT, 150000, 5);
    add_varying_account("IRA", ACC_RETIREMENT, 300000, 6);
    add_varying_account("House", ACC_ASSET, 250000, 2);
    add_varying_account("Home equity", ACC_EQUITY, 80000, 0);
    DATA& living = add_event(EVENT_WITHDRAWAL, "Living costs", 61, 69);
    living.amount = 30000;
    living.inflate_flag = 1;
    DATA& gift = add_event(EVENT_DEPOSIT, "Gift", 63, 63);
    gift.amount = 10000;
    gift.once = 1;
    gift.to = 0;
    DATA& change = add_event(EVENT_RATE_CHANGE, "Lower taxes", 65, 65);
    new_tax_rate(change) = 15;
    new_inflation_rate(change) = 3;
    rate_account(change) = NO_ACCOUNT;
    planner.szFName = path;
    ASSERT_EQ(saveas_vazaru(), 1);
    reset_program_state();
    planner.szFName = path;
    ASSERT_EQ(get_vazaru(), 1);
}

}  // namespace qm::test
