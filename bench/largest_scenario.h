#pragma once
// The largest scenario the planner accepts, for the benchmarks, and a scratch working
// directory for the plot data file that every run writes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "planner/engine/run_state.h"
#include "planner/model/state.h"
#include "planner/program_state.h"
#include "support/scenario_builder.h"
#include "planner/services/open_plan.h"

namespace qm::bench {

// Runs write ./plotinf.tmp: give them a directory of their own, removed at exit.
inline char* scratch_directory() {
    // mkdtemp writes the chosen name over the six X characters, so this must be a writable array,
    // and static so that the exit handler sees the finished path.
    static char scratch[] = "/tmp/quillmoor-bench-XXXXXX";
    return scratch;
}

inline void remove_scratch_directory() {
    const char* scratch = scratch_directory();
    // rmdir removes only an empty directory, so the plot file has to go first.
    std::remove((std::string(scratch) + "/plotinf.tmp").c_str());
    rmdir(scratch);
}

inline void enter_scratch_directory() {
    char* scratch = scratch_directory();
    // A second call must not reach mkdtemp: the buffer no longer ends in XXXXXX, so it would fail
    // and abort the process.
    static bool done = false;
    if (done) return;
    if (mkdtemp(scratch) == nullptr || chdir(scratch) != 0) std::abort();
    std::atexit(remove_scratch_directory);
    done = true;
}

// 49 accounts of all five types, 90 events (15 of every kind; the loans and mortgages
// run 100 years), ages 1 to 100, detailed results and accounts shown.
inline void build_largest_scenario() {
    reset_program_state();
    INITIAL_VALUES& iv = scenario.initial_values;
    iv.age_now = 1;
    iv.end_age = 100;
    iv.magic_stuff = 1;
    planner.do_detailed = 1;
    planner.show_accounts = 1;

    const int types[] = {ACC_INVESTMENT, ACC_RETIREMENT, ACC_TAX_FREE, ACC_ASSET, ACC_EQUITY};
    for (int k = 0; k < MAX_ACCOUNTS; ++k) {
        const int type = types[k % 5];
        const float amount = type >= ACC_INVESTMENT ? 400000.0f : 50000.0f;
        const float rate = type == ACC_ASSET ? -3.0f : 4.0f + k % 3;
        const std::string name = "Account number " + std::to_string(k);
        test::add_account(name.c_str(), type, amount, rate, std::to_string(k).c_str());
        test::last_account().penalty_applies = static_cast<int16_t>(k % 2);
    }

    for (int i = 0; i < MAX_EVENTS; ++i) {
        // As 7 and 60 share no factor, the starts cover every age from 1 to 60 before repeating:
        // event 9 gives 63 % 60 = 3, so age 4.
        const float start = static_cast<float>(1 + (i * 7) % 60);
        const std::string name = "Event number " + std::to_string(i);
        DATA& d = test::add_event(EVENT_RATE_CHANGE + i % 6, name.c_str(), start, start + 30);
        switch (d.type) {
            case EVENT_RATE_CHANGE:
                // Replaces the 30-year span passed to add_event, so that the change has a single
                // age.
                d.end_age = d.start_age;
                new_tax_rate(d) = 15.0f + i % 5;
                new_inflation_rate(d) = 3.0f + i % 3;
                rate_account(d) = static_cast<int16_t>(i % MAX_ACCOUNTS);
                new_account_rate(d) = 5.0f + i % 4;
                break;
            case EVENT_DEPOSIT:
                d.amount = 3000;
                growth_rate(d) = 2;
                d.inflate_flag = 1;
                d.to = static_cast<int16_t>(i % MAX_ACCOUNTS);
                break;
            case EVENT_LOAN:
            case EVENT_MORTGAGE:
                d.amount = 30000;
                d.down_payment = 5000;
                d.rate = 5.0f + i % 4;
                d.no_years = 100;
                // Even a start at age 1 gives an end at 101, past the plan's end age of 100.
                d.end_age = d.start_age + 100;
                d.sell_age = d.type == EVENT_MORTGAGE ? 0.0f : d.start_age + 120;
                d.to = static_cast<int16_t>(d.type == EVENT_LOAN ? (i * 3) % MAX_ACCOUNTS : 0);
                d.taxed_rate = 2;
                d.taxes = 500;
                d.closing = 1000;
                break;
            case EVENT_TRANSFER:
                d.amount = 1000;
                d.from = static_cast<int16_t>(i % MAX_ACCOUNTS);
                // The next account, wrapping from the last to 0, so a transfer's source and target
                // differ.
                d.to = static_cast<int16_t>((i + 1) % MAX_ACCOUNTS);
                break;
            default:
                d.amount = 4000;
                smart_flag(d) = static_cast<int16_t>(i % 2);
                minimum_smart_withdrawal(d) = 2000;
                break;
        }
    }
}

// The largest scenario with every account's rate drawn between 5 points below and 5
// above its own, so that every path of a simulation draws rates for all 49 accounts.
inline void build_largest_scenario_with_random_bounds() {
    build_largest_scenario();
    ACCOUNTS& t = scenario.AccountData;
    for (int k = 0; k < t.no_of_accounts; ++k) {
        t.accinfo[k].random_min = t.accinfo[k].accountrate - 5;
        t.accinfo[k].random_max = t.accinfo[k].accountrate + 5;
    }
}

}  // namespace qm::bench
