// The planner's one reset: every value it keeps between commands back at program start.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/base/clock.h"
#include "common/base/rand15.h"
#include "common/print/printer.h"
#include "planner/engine/run_state.h"
#include "planner/model/state.h"
#include "planner/program_state.h"
#include "support/scenario_builder.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

// Folds the next n draws into one number that depends on their order: a, b, c give (a * 7 + b) * 7
// + c. It advances window_random, so two calls agree only if the generator was put back in
// between. Five draws carry the weights 2401, 343, 49, 7 and 1; many more could overflow the int.
int first_draws(int n) {
    int sum = 0;
    for (int k = 0; k < n; ++k) sum = sum * 7 + window_random.next();
    return sum;
}

TEST(ProgramState, OneResetClearsEveryValueThePlannerKeeps) {
    // The first reset gives a known baseline, whatever earlier tests in this process left behind.
    reset_program_state();
    // The starting values are read here rather than written out, so the test follows the defaults
    // if they change.
    const int16_t start_accounts = scenario.AccountData.no_of_accounts;
    const float start_age = scenario.initial_values.age_now;
    const int fresh_draws = first_draws(5);

    // From here on each value is moved away from its starting one; a field left at its default
    // could not show that the reset reaches it.
    add_account("Savings", ACC_INVESTMENT, 1000, 5);
    add_event(EVENT_DEPOSIT, "Bonus", 40, 41);
    scenario.initial_values.age_now = 55;
    planner.szFName = "plan.ret";
    planner.view_is_up = 1;
    planner.init_is_up = 1;
    planner.init_hDlg = 7;
    // Pointers, because the loop has to write to the fields themselves; the check after the reset
    // needs only copies.
    for (int16_t* is_up : {&planner.with_is_up, &planner.dep_is_up, &planner.tran_is_up, &planner.loan_is_up,
                           &planner.mort_is_up, &planner.fund_is_up})
        *is_up = 1;
    for (int* hDlg : {&planner.with_hDlg, &planner.dep_hDlg, &planner.tran_hDlg, &planner.loan_hDlg, &planner.mort_hDlg,
                      &planner.fund_hDlg})
        *hDlg = 7;
    planner.tmp_id = 1;
    planner.tmp_fromid = 2;
    planner.tmp_toid = 3;
    planner.updown = 1;
    planner.Selected_Item = 3;
    planner.Selected_Type = 4;
    planner.index = 5;
    planner.F_Edit_On = 1;
    run.age = 70;
    run.t_lib = 12;
    run.countr = 3;
    print_job.bAbortPrn = 1;
    print_job.printing = true;
    // Another seed as well as the draws already taken: the reset must restore the generator
    // itself, not just let it run on.
    window_random = Rand15(99);
    set_fixed_clock(LocalTime{2001, 11, 18, 13, 0, 0});

    reset_program_state();

    EXPECT_EQ(scenario.current_event, 0);
    EXPECT_EQ(scenario.AccountData.no_of_accounts, start_accounts);
    EXPECT_EQ(scenario.initial_values.age_now, start_age);
    EXPECT_EQ(planner.szFName, "");
    EXPECT_EQ(planner.view_is_up, 0);
    EXPECT_EQ(planner.init_is_up, 0);
    EXPECT_EQ(planner.init_hDlg, 0);
    for (int16_t is_up : {planner.with_is_up, planner.dep_is_up, planner.tran_is_up, planner.loan_is_up,
                          planner.mort_is_up, planner.fund_is_up})
        EXPECT_EQ(is_up, 0);
    for (int hDlg : {planner.with_hDlg, planner.dep_hDlg, planner.tran_hDlg, planner.loan_hDlg, planner.mort_hDlg,
                     planner.fund_hDlg})
        EXPECT_EQ(hDlg, 0);
    EXPECT_EQ(planner.tmp_id, 0);
    EXPECT_EQ(planner.tmp_fromid, 0);
    EXPECT_EQ(planner.tmp_toid, 0);
    EXPECT_EQ(planner.updown, 0);
    EXPECT_EQ(planner.Selected_Item, 0);
    EXPECT_EQ(planner.Selected_Type, 0);
    EXPECT_EQ(planner.index, 0);
    EXPECT_EQ(planner.F_Edit_On, 0);
    EXPECT_EQ(run.age, 0);
    EXPECT_EQ(run.t_lib, 0);
    EXPECT_EQ(run.countr, 0);
    EXPECT_EQ(print_job.bAbortPrn, 0);
    EXPECT_FALSE(print_job.printing);
    // Matches only if nothing has drawn from window_random since the reset, as both sums must
    // start at the same point of the sequence.
    EXPECT_EQ(first_draws(5), fresh_draws) << "the generator as at program start";
    EXPECT_FALSE(fixed_clock()) << "the real clock";
}

// What the mortgage calculator hands to the mortgage dialog starts as at program start.
TEST(ProgramState, TheCalculatorTextsAndTheirFlagAreReset) {
    reset_program_state();
    // Each text differs from its default below, so one that is left over fails its check.
    planner.samt = "250000";
    planner.srate = "6.5";
    planner.snoy = "15";
    planner.sdown = "50000";
    planner.smp = "1742.22";
    planner.from_calculator = 1;

    reset_program_state();

    // These defaults are texts with content, unlike szFName, so emptying the strings would not be
    // enough.
    EXPECT_EQ(planner.samt, "0.0");
    EXPECT_EQ(planner.srate, "8.0");
    EXPECT_EQ(planner.snoy, "30");
    EXPECT_EQ(planner.sdown, "0.0");
    EXPECT_EQ(planner.smp, "0.0");
    EXPECT_EQ(planner.from_calculator, 0);
}

}  // namespace
}  // namespace qm::test
