/*
 * Checks do_initial_values, which works out a balance and a rate for five account classes in
 * scenario.initial_values from the scenario's account table. A table of member pointers lets one
 * loop check both fields of a class. The fixture first fills the derived fields with false values,
 * so a field that the call fails to write shows up. Each test then fills the account table, calls
 * do_initial_values and reads the results; the table must be complete before the call.
 */
#include "planner/model/initial_values.h"

#include <gtest/gtest.h>

#include "planner/model/state.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

// Ties an account type to the two fields it feeds; a test applies the member pointers to a record
// with .* to reach them.
struct ClassFields {
    int type;
    float INITIAL_VALUES::*balance;
    float INITIAL_VALUES::*rate;
};

const ClassFields CLASSES[] = {
    {ACC_ASSET, &INITIAL_VALUES::current_assets, &INITIAL_VALUES::depreciation_rate},
    {ACC_EQUITY, &INITIAL_VALUES::current_equity, &INITIAL_VALUES::appreciation_rate},
    {ACC_INVESTMENT, &INITIAL_VALUES::current_i_savings, &INITIAL_VALUES::i_savings_rate},
    {ACC_RETIREMENT, &INITIAL_VALUES::current_retirement, &INITIAL_VALUES::retirement_rate},
    {ACC_TAX_FREE, &INITIAL_VALUES::current_tf_savings, &INITIAL_VALUES::tf_savings_rate},
};

// Values left over from an older account table, which the derivation must not keep.
class InitialValues : public test::CleanState {
protected:
    InitialValues() {
        INITIAL_VALUES& iv = scenario.initial_values;
        for (const ClassFields& c : CLASSES) {
            // No test expects 555 or 55, so a field left alone cannot pass for a derived one.
            iv.*c.balance = 555.0f;
            iv.*c.rate = 55.0f;
        }
        iv.current_savings = 555.0f;
        iv.savings_rate = 3.0f;
    }
    // Refers to the global record itself, not a copy, so it shows what the latest call wrote;
    // being const, it keeps the tests from writing the results they check.
    const INITIAL_VALUES& iv = scenario.initial_values;
};

TEST_F(InitialValues, AnEmptyAccountTableGivesZeroForEveryClassAndTheSavings) {
    do_initial_values(scenario);
    for (const ClassFields& c : CLASSES) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(iv.*c.balance, 0.0f);
        EXPECT_EQ(iv.*c.rate, 0.0f);
    }
    EXPECT_EQ(iv.current_savings, 0.0f);
    EXPECT_EQ(iv.savings_rate, 0.0f);
}

TEST_F(InitialValues, EachTypeFeedsItsOwnClassOnly) {
    for (const ClassFields& c : CLASSES) {
        SCOPED_TRACE(c.type);
        // Emptying the table leaves one account per round, while the results of the round before
        // stay in the record: the call has to clear them.
        scenario.AccountData.no_of_accounts = 0;
        test::add_account("one", c.type, 1500.0f, 7.0f);
        do_initial_values(scenario);
        for (const ClassFields& other : CLASSES) {
            EXPECT_EQ(iv.*other.balance, other.type == c.type ? 1500.0f : 0.0f) << other.type;
            EXPECT_EQ(iv.*other.rate, other.type == c.type ? 7.0f : 0.0f) << other.type;
        }
        EXPECT_EQ(iv.current_savings, 0.0f);
        EXPECT_EQ(iv.savings_rate, 0.0f);
    }
}

TEST_F(InitialValues, TheClassRateIsThePlainMeanWhateverTheBalances) {
    test::add_account("small", ACC_INVESTMENT, 1000.0f, 4.0f);
    test::add_account("large", ACC_INVESTMENT, 99000.0f, 8.0f);
    test::add_account("house", ACC_ASSET, 250000.0f, 2.0f);
    do_initial_values(scenario);
    // (4 + 8) / 2 = 6. Weighted by balance the rate would be 7.96, as the large account holds
    // 99000 of the 100000.
    EXPECT_EQ(iv.i_savings_rate, 6.0f);
    EXPECT_EQ(iv.current_i_savings, 100000.0f);
    EXPECT_EQ(iv.depreciation_rate, 2.0f);
    EXPECT_EQ(iv.current_assets, 250000.0f);
}

TEST_F(InitialValues, AnAccountOfAnotherTypeContributesNothingButStartsAfreshToo) {
    test::add_account("saved", ACC_TAX_FREE, 800.0f, 5.0f);
    test::add_account("odd", 7, 9000.0f, 90.0f);
    for (int i = 0; i < 2; ++i) {
        account_info& a = scenario.AccountData.accinfo[i];
        // Differs from the initial amounts, so the checks at the end can tell a restored value
        // from one left alone.
        a.currentamt = 1.0f;
        a.currentrate = 1.0f;
    }
    do_initial_values(scenario);
    EXPECT_EQ(iv.current_tf_savings, 800.0f);
    EXPECT_EQ(iv.tf_savings_rate, 5.0f);
    for (const ClassFields& c : CLASSES) {
        if (c.type == ACC_TAX_FREE) continue;
        EXPECT_EQ(iv.*c.balance, 0.0f) << c.type;
        EXPECT_EQ(iv.*c.rate, 0.0f) << c.type;
    }
    // Every account's current values start again from its initial ones, whatever its type.
    const account_info& odd = scenario.AccountData.accinfo[1];
    EXPECT_EQ(odd.currentamt, 9000.0f);
    EXPECT_EQ(odd.currentrate, 90.0f);
    EXPECT_EQ(scenario.AccountData.accinfo[0].currentamt, 800.0f);
    EXPECT_EQ(scenario.AccountData.accinfo[0].currentrate, 5.0f);
}

TEST_F(InitialValues, OnlyTheAccountsInUseCount) {
    test::add_account("kept", ACC_EQUITY, 100.0f, 3.0f);
    test::add_account("deleted", ACC_EQUITY, 900.0f, 9.0f);
    scenario.AccountData.no_of_accounts = 1;  // the second entry lies beyond the table now
    do_initial_values(scenario);
    // Counting the deleted entry as well would give 1000 and a mean rate of 6.
    EXPECT_EQ(iv.current_equity, 100.0f);
    EXPECT_EQ(iv.appreciation_rate, 3.0f);
    scenario.AccountData.no_of_accounts = -3;  // a damaged count
    // A negative count acts like an empty table: the figures of the call before go back to zero.
    do_initial_values(scenario);
    EXPECT_EQ(iv.current_equity, 0.0f);
    EXPECT_EQ(iv.appreciation_rate, 0.0f);
}

TEST_F(InitialValues, TheUsersOwnValuesStayAsTheyAre) {
    INITIAL_VALUES& mine = scenario.initial_values;
    mine.age_now = 30.7f;
    mine.end_age = 90.0f;
    mine.tax_rate = 22.0f;
    mine.inflation_rate = 2.5f;
    mine.penalty_age = 59.5f;
    mine.penalty_rate = 10.0f;
    const INITIAL_VALUES before = mine;
    test::add_account("one", ACC_RETIREMENT, 10.0f, 1.0f);
    do_initial_values(scenario);
    EXPECT_EQ(iv.age_now, before.age_now);
    EXPECT_EQ(iv.end_age, before.end_age);
    EXPECT_EQ(iv.tax_rate, before.tax_rate);
    EXPECT_EQ(iv.inflation_rate, before.inflation_rate);
    EXPECT_EQ(iv.penalty_age, before.penalty_age);
    EXPECT_EQ(iv.penalty_rate, before.penalty_rate);
}

}  // namespace
}  // namespace qm
