/*
 * Checks what a run writes to its list, and leaves in its accounts and run state, as deposits,
 * withdrawals, rate changes, mortgages and loans come due. Most tests fill the scenario, call
 * run_list() and pick one age's rows with year(): the figures, a dashed line and "Financial
 * Events:", so the first event line is at index 3. The smart withdrawal tests set the run's
 * figures by hand and take a single step instead. Expected loan figures come from the functions of
 * loan.h, so that both sides round alike.
 */
#include <gtest/gtest.h>

#include "common/base/cfmt.h"
#include "engine_fixture.h"
#include "planner/engine/event_application.h"
#include "planner/engine/loan.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

using EventApplication = EngineTest;

// Padded on the right to eleven characters, as the loan and sale lines print their amounts; the
// padding is part of the text compared.
std::string money11(float v) { return money(v, "%-11.2f"); }

// The 3 per cent is the deposit's own: 1000, 1030 and 1060.90 add up to the 3090.90 left in an
// account that earns nothing. The end age of 42 still gets its deposit.
TEST_F(EventApplication, DepositGrowsByItsApplyRateAndFinishesAfterItsEndAge) {
    ages(40, 45);
    add_account("Bank", ACC_INVESTMENT, 0, 0);
    DATA& d = add_event(EVENT_DEPOSIT, "Dep", 40, 42);
    d.amount = 1000;
    growth_rate(d) = 3;
    d.to = 0;
    const auto rows = run_list();
    EXPECT_TRUE(contains(year(rows, 40), "  Dep - Deposit $1,000.00 to Bank"));
    EXPECT_TRUE(contains(year(rows, 41), "  Dep - Deposit $1,030.00 to Bank"));
    EXPECT_TRUE(contains(year(rows, 42), "  Dep - Deposit $1,060.90 to Bank"));
    EXPECT_EQ(year(rows, 43).size(), 3u);
    EXPECT_EQ(event_named("Dep").done, 2);
    EXPECT_EQ(account(0).currentamt, 3090.9f);
}

// Inflation rises to 9 at 41, yet the deposit at 42 is still 500.00 and not 545.00, since no
// growth is set on it.
TEST_F(EventApplication, PlainDepositIgnoresInflation) {
    ages(40, 43);
    add_account("Bank", ACC_INVESTMENT, 0, 0);
    add_event(EVENT_DEPOSIT, "Dep", 40, 50).amount = 500;
    DATA& r = add_event(EVENT_RATE_CHANGE, "Rates", 41, 41);
    new_tax_rate(r) = 15;
    new_inflation_rate(r) = 9;
    rate_account(r) = NO_ACCOUNT;
    const auto rows = run_list();
    EXPECT_TRUE(contains(year(rows, 42), "  Dep - Deposit $500.00 to Bank"));
}

// The ages 50 to 52 would allow three withdrawals. Counting over the whole list also catches a
// repeat in a later year.
TEST_F(EventApplication, OneTimeWithdrawalHappensInItsYearOnly) {
    ages(48, 53);
    add_account("Bank", ACC_INVESTMENT, 10000, 0);
    DATA& w = add_event(EVENT_WITHDRAWAL, "Trip", 50, 52);
    w.amount = 700;
    w.once = 1;
    const auto rows = run_list();
    int shown = 0;
    for (const auto& r : rows) shown += r == "  Trip - Withdraw $700.00";
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(contains(year(rows, 50), "  Trip - Withdraw $700.00"));
}

TEST_F(EventApplication, RateChangeShowsOnlyTheRatesThatChange) {
    ages(59, 62);
    const int bank = add_account("Bank", ACC_INVESTMENT, 1000, 5);
    DATA& r = add_event(EVENT_RATE_CHANGE, "Retire", 60, 60);
    new_tax_rate(r) = 15;
    new_inflation_rate(r) = 3;
    rate_account(r) = static_cast<int16_t>(bank);
    new_account_rate(r) = 2;
    const auto rows = run_list();
    const auto y = year(rows, 60);
    ASSERT_GE(y.size(), 6u);
    // The tax rate of 15 gets no line here, while the 20 of the next test does: a rate is listed
    // only when it differs from the one in force.
    EXPECT_EQ(
        std::vector<std::string>(y.begin() + 3, y.begin() + 6),
        (std::vector<std::string>{"  Retire - Rate Changes: ", "     Bank = 2.00%", "     Inflation Rate = 3.00%"}));
    EXPECT_EQ(run.inflation_rate, 3);
    EXPECT_EQ(account(bank).currentrate, 2);
}

TEST_F(EventApplication, RateChangeOfNoAccountChangesNoAccountRate) {
    ages(59, 62);
    const int bank = add_account("Bank", ACC_INVESTMENT, 1000, 5);
    DATA& none = add_event(EVENT_RATE_CHANGE, "None", 60, 60);
    rate_account(none) = NO_ACCOUNT;
    new_account_rate(none) = 1;
    new_tax_rate(none) = 20;
    new_inflation_rate(none) = 4;
    DATA& gone = add_event(EVENT_RATE_CHANGE, "Gone", 61, 61);
    rate_account(gone) = 99;
    new_account_rate(gone) = 1;
    new_tax_rate(gone) = 20;
    new_inflation_rate(gone) = 4;
    const auto rows = run_list();
    EXPECT_EQ(account(bank).currentrate, 5);
    const auto y = year(rows, 60);
    ASSERT_GE(y.size(), 5u);
    EXPECT_EQ(y[3], "  None - Rate Changes: ");
    EXPECT_EQ(y[4], "     Tax Rate = 20.00%");
    EXPECT_EQ(year(rows, 61).at(3), "  Gone - Rate Changes: ");
    // Tax 20 and inflation 4 were already set at 60, so no rate line, known by its five leading
    // spaces, may follow the heading.
    EXPECT_NE(year(rows, 61).at(4).substr(0, 5), "     ");
}

// A withdrawal of 50000 with net worth 500000, after a year of random rates that fell short.
class SmartWithdrawal : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        add_account("Bank", ACC_INVESTMENT, 500000, 0);
        run.i_savings = 500000;
        run.age_start = 30;
        run.age = 50;
        run.nexttime = 1;
        run.nextr = 2;
        run.countr = 1;
        DATA& w = add_event(EVENT_WITHDRAWAL, "Smart", 50, 60);
        w.amount = 50000;
        smart_flag(w) = 1;
    }
    // Returns the last row but one, since the row after a withdrawal names the account that paid.
    // Run state carries over between calls, as the sum in t_with shows.
    std::string withdrawn() {
        init_stuff(projection(), 0, list());
        const auto& rows = fake.rows(dlg, 101);
        return rows.size() >= 2 ? rows[rows.size() - 2] : std::string();
    }
};

TEST_F(SmartWithdrawal, ShrinksByTheShortfallAndMoreAfterTwoShortYears) {
    EXPECT_EQ(withdrawn(), "  Smart - Withdraw $47,340.00");
    run.countr = 2;
    // Net worth goes back to 500000, so that the deeper cut comes from countr being 2 and not from
    // smaller savings.
    run.i_savings = 500000;
    EXPECT_EQ(withdrawn(), "  Smart - Withdraw $30,050.00");
    EXPECT_EQ(run.t_with, 47340 + 30050);
}

TEST_F(SmartWithdrawal, KeepsItsMinimumAndNeverGrows) {
    // The cut alone would give 47340, so a minimum of 48000 takes over; a minimum of 90000 is held
    // to the 50000 asked for.
    minimum_smart_withdrawal(scenario.data[0]) = 48000;
    EXPECT_EQ(withdrawn(), "  Smart - Withdraw $48,000.00");
    minimum_smart_withdrawal(scenario.data[0]) = 90000;
    EXPECT_EQ(withdrawn(), "  Smart - Withdraw $50,000.00");
}

TEST_F(SmartWithdrawal, IsNotCutWhenSmallAgainstNetWorthOrAfterAGoodYear) {
    // 50000 is 10 per cent of 500000, which was cut, but only about 7.7 per cent of 650000.
    // Against 100000 it is half, yet with nexttime 0 no cut is made.
    run.i_savings = 650000;
    EXPECT_EQ(withdrawn(), "  Smart - Withdraw $50,000.00");
    run.i_savings = 100000;
    run.nexttime = 0;
    EXPECT_EQ(withdrawn(), "  Smart - Withdraw $50,000.00");
}

// A house of 200000 bought at 35 with 40000 down at 8 per cent for 30 years, paid off at
// 50 and sold at 55, with 3 per cent appreciation, 1500 property taxes, 2000 closing costs.
class MortgageRun : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ages(35, 60);
        add_account("Bank", ACC_INVESTMENT, 1000000, 0);
        DATA& m = add_event(EVENT_MORTGAGE, "House", 35, 50);
        m.amount = 200000;
        m.down_payment = 40000;
        m.rate = 8;
        m.no_years = 30;
        m.sell_age = 55;
        appreciation_rate(m) = 3;
        property_taxes(m) = 1500;
        m.closing = 2000;
    }
    // 0.01 is a double, so the value is rounded to float only once; float arithmetic throughout
    // could change the last bits and the cents compared below.
    const float rate = static_cast<float>(8 * 0.01 / 12);
};

TEST_F(MortgageRun, PurchasePaymentsPayoffAndSale) {
    const auto rows = run_list();
    const float mp = monthly_payment(160000, rate, 360);
    EXPECT_NEAR(mp, 1174.02, 0.01);
    const float p35 = calc_principal(160000, rate, 360, 0, 11);

    // The row of figures shows the state before the year's events: the bank still holds 1000000
    // and the house is in no column until 36.
    EXPECT_EQ(year(rows, 35),
              (std::vector<std::string>{
                  row(35, {"$1,000,000.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$1,000,000.00"}), dashes(),
                  "Financial Events:", "  House - Withdraw $40,000.00 for down payment", "      $40,000.00 from Bank",
                  "  House - Withdraw $2,000.00 for closing costs", "      $2,000.00 from Bank",
                  "  House - Withdraw " + money11(12 * mp) + " for monthly payments - principal=" + money11(p35) +
                      " interest=" + money11(12 * mp - p35),
                  "      " + money11(12 * mp) + " from Bank", "  Withdraw $1,500.00 for property taxes",
                  "      $1,500.00 from Bank"}));
    // The year's principal moved from the financed part to equity; the house gained 3 per cent.
    const std::string row36 = year(rows, 36).at(0);
    // Skips six characters of age and three columns of 15. The middle column is equity: 40000
    // down, the principal repaid and 6000 of appreciation. The columns on either side hold the
    // balance still financed.
    EXPECT_EQ(row36.substr(6 + 3 * 15, 45),
              cfmt("%15s%15s%15s", money(160000 - p35, "%-13.2f").c_str(),
                   money(40000 + p35 + 6000.0f, "%-13.2f").c_str(), money(160000 - p35, "%-13.2f").c_str()));

    float repaid = 0;
    // Fifteen years of payments, from 35 to 49, cover periods 0 to 179; what is left of the 160000
    // falls due at 50.
    for (int y = 0; y < 15; ++y) repaid += calc_principal(160000, rate, 360, y * 12, y * 12 + 11);
    const auto y50 = year(rows, 50);
    ASSERT_GE(y50.size(), 8u);
    EXPECT_EQ(y50[5], "   House - Paid off mortgage with " + money11(160000 - repaid));
    EXPECT_EQ(y50[7].substr(0, 30), "    Total Principal=" + money11(repaid).substr(0, 10));

    float value = 200000;
    // Twenty yearly steps, 35 to 54, each rounded to float as it is stored; the sale at 55 comes
    // before that year's growth.
    for (int y = 35; y < 55; ++y) value = value + 3 * 0.01 * value;
    const auto y55 = year(rows, 55);
    EXPECT_EQ(std::vector<std::string>(y55.begin() + 2, y55.end()),
              (std::vector<std::string>{"Financial Events:", "  House - Sold property for " + money11(value),
                                        "      Deposited " + money11(value) + " to Bank"}));
    // Sold after the payoff: nothing more leaves liabilities or assets, and the equity goes.
    EXPECT_EQ(year(rows, 56).at(0).substr(6 + 3 * 15, 45), cfmt("%15s%15s%15s", "$0.00", "$0.00", "$0.00"));
    EXPECT_EQ(event_named("House").done, 2);
}

// The 40000 is credited to equity with no withdrawal line, and with closing at 0 the next line is
// already the monthly payments.
TEST_F(MortgageRun, RefinanceCountsTheOwnedEquityWithoutWithdrawing) {
    DATA& m = event_named("House");
    refinance_flag(m) = 1;
    m.closing = 0;
    const auto y = year(run_list(), 35);
    ASSERT_GE(y.size(), 5u);
    EXPECT_EQ(y[3], "  House - $40,000.00 to equity.");
    EXPECT_EQ(y[4].substr(0, 20), "  House - Withdraw $");
}

// Boat is added before Bank, so the proceeds have to find their account by its type and not by its
// position.
TEST_F(EventApplication, LoanIntoAnAssetIsSoldIntoTheFirstInvestmentAccount) {
    ages(40, 50);
    add_account("Boat", ACC_ASSET, 0, -10);
    const int bank = add_account("Bank", ACC_INVESTMENT, 100000, 0);
    DATA& l = add_event(EVENT_LOAN, "BoatLoan", 40, 50);
    l.amount = 20000;
    l.rate = 6;
    l.no_years = 10;
    l.sell_age = 45;
    l.to = 0;
    const auto rows = run_list();
    EXPECT_EQ(year(rows, 40).at(3), "  BoatLoan - Transfer $20,000.00 to Boat from loan");
    float value = 20000;
    // Five years at minus 10 per cent take 20000 to about 11809.80, the sale price at 45.
    for (int y = 0; y < 5; ++y) value = (1 + -10 * 0.01) * value;
    const auto y45 = year(rows, 45);
    ASSERT_GE(y45.size(), 8u);
    EXPECT_EQ(y45[3], "  BoatLoan - Sold asset for " + money11(value));
    EXPECT_EQ(y45[4], "      Deposited " + money11(value) + " to Bank");
    EXPECT_EQ(y45[5].substr(0, 23), "   Paid off loan with $");
    EXPECT_EQ(y45[7].substr(0, 20), "    Total Principal=");
    EXPECT_EQ(account(0).currentamt, 0);
    EXPECT_EQ(year(rows, 46).at(0).substr(6 + 3 * 15, 15), cfmt("%15s", "$0.00"));
    EXPECT_EQ(year(rows, 46).at(0).substr(6 + 5 * 15, 15), cfmt("%15s", "$0.00"));
    EXPECT_GT(account(bank).currentamt, 0);
}

}  // namespace
}  // namespace qm::test
