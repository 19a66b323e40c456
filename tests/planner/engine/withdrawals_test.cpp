/*
 * Checks how withdrawals and transfers change the accounts, the run's totals and the lines shown
 * in the list. subtract_out walks the accounts, takes what they hold until the amount is covered,
 * and adds tax and penalty to the run's totals. do_transfer moves an amount between the two
 * accounts an event names. Money is kept twice, in the account and in the total of its class, so
 * the tests prepare both and check both.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "planner/engine/run_tables.h"
#include "planner/engine/withdrawals.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

// Accounts drawn in access order at age 50, penalty age 59.5, tax 15, penalty 10.
class Withdrawals : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        run.age_start = 30;
        run.tax_rate = 15;
        run.penalty_rate = 10;
        run.penalty_age = 59.5f;
    }
    // An account already loaded into the run, with its class balance.
    int funded(const char* name, int type, float amount) {
        const int id = add_account(name, type, amount, 0);
        // The class total is a separate figure that withdrawals lower as well, so it has to match
        // the accounts from the start. The null check covers a type that has no class total.
        if (float* c = class_balance(run, type)) *c += amount;
        return id;
    }
    // Returns the rows listed since the test began, not those of this call alone, because nothing
    // here clears the list. The default age of 50 lies below the penalty age of 59.5. The -1
    // stands where the loan test passes 0 for its event.
    std::vector<std::string> take(float amount, int16_t kind = PAY_ORDINARY, float age = 50) {
        subtract_out(projection(), 0, age, list(), -1, amount, kind);
        return fake.rows(dlg, 101);
    }
};

TEST_F(Withdrawals, CoveredByTheFirstAccount) {
    funded("Brokerage", ACC_INVESTMENT, 800);
    funded("IRA", ACC_RETIREMENT, 5000);
    EXPECT_EQ(take(500), std::vector<std::string>{"      $500.00 from Brokerage"});
    EXPECT_EQ(account(0).currentamt, 300);
    EXPECT_EQ(run.i_savings, 300);
    EXPECT_EQ(run.with_tax, 0);
}

// The house is passed over although it comes first. The brokerage gives its 600 and the IRA the
// other 400, which costs 15% tax, 60, and 10% penalty, 40.
TEST_F(Withdrawals, WalksOnChargingTaxAndPenaltyOnRetirementMoney) {
    funded("House", ACC_ASSET, 90000);
    funded("Brokerage", ACC_INVESTMENT, 600);
    const int ira = funded("IRA", ACC_RETIREMENT, 5000);
    account(ira).penalty_applies = 1;
    EXPECT_EQ(take(1000), (std::vector<std::string>{"      $600.00 from Brokerage", "      $400.00 from IRA"}));
    EXPECT_EQ(run.with_tax, 60);
    EXPECT_EQ(run.t_penalty, 40);
    EXPECT_EQ(run.retirement, 4600);
    EXPECT_EQ(run.i_savings, 0);
    EXPECT_EQ(run.assets, 90000);

    // Paying the taxes themselves charges nothing more.
    take(run.with_tax, PAY_WITHDRAWAL_TAXES);
    EXPECT_EQ(run.with_tax, 60);
    EXPECT_EQ(run.t_penalty, 40);
    // The 60 of tax came out of the IRA as well: 4600 - 60 = 4540.
    EXPECT_EQ(run.retirement, 4540);
}

// At age 50 the penalty is 10% of 200, which is 20. At 60, past the penalty age, the second
// withdrawal adds nothing to it.
TEST_F(Withdrawals, TaxFreeMoneyIsPenalisedButNotTaxed) {
    const int roth = funded("Roth", ACC_TAX_FREE, 1000);
    account(roth).penalty_applies = 1;
    take(200);
    EXPECT_EQ(run.with_tax, 0);
    EXPECT_EQ(run.t_penalty, 20);
    take(100, PAY_ORDINARY, 60);
    EXPECT_EQ(run.t_penalty, 20);
}

// Once the 800 is covered the walk still reaches the next account with money and lists it at
// $0.00. The empty account between them gets no line.
TEST_F(Withdrawals, ExactBalanceEmptiesTheAccountAndTheNextDrawsNothing) {
    funded("Brokerage", ACC_INVESTMENT, 800);
    funded("Empty", ACC_INVESTMENT, 0);
    funded("Roth", ACC_TAX_FREE, 300);
    EXPECT_EQ(take(800), (std::vector<std::string>{"      $800.00 from Brokerage", "      $0.00 from Roth"}));
    EXPECT_EQ(account(0).currentamt, 0);
    EXPECT_EQ(run.tf_savings, 300);
}

// The uncovered 300 is booked to the class total alone, which goes negative while the account
// stays at 0. After an overdraft the two figures therefore differ.
TEST_F(Withdrawals, WhatTheAccountsCannotCoverOverdrawsTheInvestmentClass) {
    funded("Brokerage", ACC_INVESTMENT, 0);
    EXPECT_EQ(take(300),
              std::vector<std::string>{"      Savings depleted -- $300.00 withdrawn from Investment Savings."});
    EXPECT_EQ(run.i_savings, -300);
    EXPECT_EQ(account(0).currentamt, 0);
}

// The line splits the payment of 6000 into the 1000 passed as principal and the remaining 5000 as
// interest.
TEST_F(Withdrawals, LoanPaymentLineComesFirst) {
    funded("Brokerage", ACC_INVESTMENT, 100000);
    DATA& loan = add_event(EVENT_LOAN, "Car", 40, 45);
    loan.monthly_payment = 500;
    subtract_out(projection(), 1000, 50, list(), 0, 6000, PAY_ORDINARY);
    EXPECT_EQ(fake.rows(dlg, 101),
              (std::vector<std::string>{
                  "  Car - Withdraw $6,000.00 for monthly payments - principal=$1,000.00 interest=$5,000.00",
                  "      $6,000.00 from Brokerage"}));
}

TEST_F(Withdrawals, NothingHappensBeforeTheStartAge) {
    funded("Brokerage", ACC_INVESTMENT, 800);
    EXPECT_TRUE(take(100, PAY_ORDINARY, 29).empty());
    EXPECT_EQ(run.i_savings, 800);
    add_event(EVENT_TRANSFER, "Move", 20, 20);
    do_transfer(projection(), list(), 29, 0, 100);
    EXPECT_TRUE(fake.rows(dlg, 101).empty());
}

// A transfer needs more in the account than it moves. Taking 200 of 500 goes through and leaves
// 300; moving those 300 is then refused whole, whereas a withdrawal may take an exact balance.
TEST_F(Withdrawals, TransferMovesTheWholeAmountOrNothing) {
    const int from = funded("Brokerage", ACC_INVESTMENT, 500);
    const int to = funded("Roth", ACC_TAX_FREE, 0);
    DATA& t = add_event(EVENT_TRANSFER, "Move", 40, 40);
    t.from = static_cast<int16_t>(from);
    t.to = static_cast<int16_t>(to);

    do_transfer(projection(), list(), 50, 0, 200);
    do_transfer(projection(), list(), 50, 0, 300);  // exactly what is left: refused
    EXPECT_EQ(fake.rows(dlg, 101), (std::vector<std::string>{"  Move  Transfer $200.00 from Brokerage to Roth ",
                                                             "  Move - Brokerage depleted $300.00 not transferred!"}));
    EXPECT_EQ(account(from).currentamt, 300);
    EXPECT_EQ(account(to).currentamt, 200);
    EXPECT_EQ(run.i_savings, 300);
    EXPECT_EQ(run.tf_savings, 200);
}

// No account has the id 77 or 78. A source that is gone leaves its name blank in the line, hence
// the two spaces; a target that is gone gives the line with the source's name. Neither call moves
// money.
TEST_F(Withdrawals, TransferWithAnAccountThatIsGoneIsRefused) {
    const int from = funded("Brokerage", ACC_INVESTMENT, 500);
    DATA& t = add_event(EVENT_TRANSFER, "Move", 40, 40);
    t.from = 77;
    t.to = static_cast<int16_t>(from);
    do_transfer(projection(), list(), 50, 0, 100);
    t.from = static_cast<int16_t>(from);
    t.to = 78;
    do_transfer(projection(), list(), 50, 0, 100);
    EXPECT_EQ(fake.rows(dlg, 101), (std::vector<std::string>{"  Move -  depleted $100.00 not transferred!",
                                                             "  Move - Brokerage depleted $100.00 not transferred!"}));
    EXPECT_EQ(account(from).currentamt, 500);
    EXPECT_EQ(run.i_savings, 500);
}

TEST_F(Withdrawals, AccountOfAnUnknownTypeIsNeverDrawnAndBelongsToNoClass) {
    // Type 7 has no class total, so the transfer lowers this account to 900 and raises just the
    // investment total by 100. The withdrawal of 50 then skips it, though it comes first, and
    // leaves Brokerage 100 - 50 = 50.
    const int odd = add_account("Odd", 7, 1000, 0);
    const int inv = funded("Brokerage", ACC_INVESTMENT, 0);
    DATA& t = add_event(EVENT_TRANSFER, "Move", 40, 40);
    t.from = static_cast<int16_t>(odd);
    t.to = static_cast<int16_t>(inv);
    do_transfer(projection(), list(), 50, 0, 100);
    EXPECT_EQ(account(odd).currentamt, 900);
    EXPECT_EQ(run.i_savings, 100);
    take(50);
    EXPECT_EQ(account(odd).currentamt, 900);
    EXPECT_EQ(account(inv).currentamt, 50);
}

}  // namespace
}  // namespace qm::test
