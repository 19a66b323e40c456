/*
 * Checks the settlement that closes a year of the run. do_year_end applies the rates to accounts
 * and properties, pays the taxes and penalties due out of the accounts and writes the summaries
 * that are switched on. The tests put accounts and totals into the run, call settle once or more,
 * and compare the rows, the balances and the totals left for the next year. With random rates the
 * settlement also draws from window_random and keeps statistics, and plot_point writes the year's
 * flows to the run's plot file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine_fixture.h"
#include "planner/engine/plot_points.h"
#include "planner/engine/rate_statistics.h"
#include "planner/engine/run_tables.h"
#include "planner/engine/year_end.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

// The settlement of the year of age 50 (start age 30), tax rate 15.
class YearEnd : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        run.age_start = 30;
        run.tax_rate = 15;
        // An unnamed temporary file that vanishes when closed, so the plot text of one test cannot
        // reach another.
        run.pfile = std::tmpfile();
        reset_rate_statistics(projection());
    }
    void TearDown() override {
        if (run.pfile) std::fclose(run.pfile);
        // Cleared before the base class tears down, so that no closed stream is left in the run.
        run.pfile = nullptr;
        EngineTest::TearDown();
    }
    int funded(const char* name, int type, float amount, float rate) {
        const int id = add_account(name, type, amount, rate);
        if (float* c = class_balance(run, type)) *c += amount;
        return id;
    }
    // Read at each call of settle, so a test that wants drawn rates sets it before settling.
    RateSource rates = RateSource::accounts;  // of the year settled
    std::vector<std::string> settle(float age = 50) {
        do_year_end(projection(rates), list(), age, run.age_start);
        return fake.rows(dlg, 101);
    }
    std::string plot_text() {
        // C requires a reposition between writing a stream and reading it. The loop then reads to
        // the end of the file, after which writing may go on without another one, so a test can
        // plot again and call this again.
        std::rewind(run.pfile);
        std::string s;
        for (int c; (c = std::fgetc(run.pfile)) != EOF;) s += static_cast<char>(c);
        return s;
    }
};

// 5% of 10000 is 500 of interest, and 15% of that is 75 of tax. The account ends at 10000 + 500 -
// 75 = 10425, and savings_tax is back at 0 once paid.
TEST_F(YearEnd, InvestmentInterestIsTaxedAndTheTaxPaidFromTheAccounts) {
    const int inv = funded("Inv", ACC_INVESTMENT, 10000, 5);
    EXPECT_EQ(settle(), (std::vector<std::string>{"  Pay $75.00 Tax On Savings Interest", "      $75.00 from Inv"}));
    EXPECT_EQ(account(inv).currentamt, 10425);
    EXPECT_EQ(run.i_savings, 10425);
    EXPECT_EQ(run.t_income, 500);
    EXPECT_EQ(run.t_tax_income, 500);
    EXPECT_EQ(run.savings_tax, 0);
}

// A and B earn 100 each, so the tax is 20% of 200, or 40, in one line and one withdrawal rather
// than one for each account. The 100 earned by Roth is counted as untaxed income.
TEST_F(YearEnd, TaxOfSeveralAccountsIsPaidOnce) {
    run.tax_rate = 20;
    funded("A", ACC_INVESTMENT, 2000, 5);
    funded("B", ACC_INVESTMENT, 2000, 5);
    funded("Roth", ACC_TAX_FREE, 2000, 5);
    const auto rows = settle();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "  Pay $40.00 Tax On Savings Interest");
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(run.t_ntax_income, 100);
    EXPECT_EQ(run.tf_savings, 2100);
}

// The line about random rates appears even when no account earns, but a rate applied to an empty
// balance must not enter the statistics.
TEST_F(YearEnd, EmptyAccountEarnsNothingAndDrawsNoStatistics) {
    rates = RateSource::random;
    const int inv = funded("Inv", ACC_INVESTMENT, 0, 5);
    account(inv).random_min = 1;
    account(inv).random_max = 9;
    EXPECT_EQ(settle(), std::vector<std::string>{"  Random interest rates in effect."});
    EXPECT_EQ(account(inv).currentamt, 0);
    EXPECT_EQ(run.rcounti, 0);
}

// An account draws its rate (one value of the generator) when either bound is not zero;
// a negative zero is zero, NaN and the smallest subnormal are not.
TEST_F(YearEnd, AnAccountDrawsItsRateWhenEitherBoundIsNotZero) {
    rates = RateSource::random;
    const int inv = funded("Inv", ACC_INVESTMENT, 0, 5);  // empty: it draws, but earns nothing
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float min, max;
        bool draws;
    };
    // The pair -3 and 3 adds up to zero, so testing the sum of the bounds would miss it. Equal
    // bounds such as 2 and 2 leave nothing to choose and still use up one value.
    const Case cases[] = {{0, 0, false},     {-0.0f, 0, false}, {0, -0.0f, false}, {-0.0f, -0.0f, false},
                          {0, tiny, true},   {-tiny, 0, true},  {NAN, 0, true},    {0, NAN, true},
                          {-3, 3, true},     {2, 2, true}};
    for (const Case& c : cases) {
        account(inv).random_min = c.min;
        account(inv).random_max = c.max;
        // A copy of the generator taken before the settlement and moved on by one value if a draw
        // is expected. If both then give the same next value, the settlement used exactly that
        // many.
        Rand15 expected = window_random;
        if (c.draws) expected.next();
        settle();
        EXPECT_EQ(window_random.next(), expected.next()) << c.min << " to " << c.max;
    }
}

// -10% of 20000 lowers the house to 18000. The loss is kept as a positive 2000 and listed under
// outgoing; the same line stands under incoming when the rate is 10.
TEST_F(YearEnd, DepreciationIsOutgoingAndAppreciationIncoming) {
    planner.do_detailed = 1;
    const int house = funded("House", ACC_ASSET, 20000, -10);
    EXPECT_EQ(settle(),
              (std::vector<std::string>{"Summary:", "    Total Incoming=$0.00", "    Total Outgoing=$2,000.00",
                                        "       Appeciation-Depreciation=$2,000.00"}));
    EXPECT_EQ(account(house).currentamt, 18000);
    EXPECT_EQ(run.assets, 18000);
    EXPECT_EQ(run.t_appdep, 2000);

    // settle returns the whole list, so the rows of the first settlement have to go before the
    // second is compared.
    fake.ListResetContent(dlg, 101);
    account(house).currentrate = 10;
    account(house).currentamt = 20000;
    run.t_income = 0;
    EXPECT_EQ(settle(),
              (std::vector<std::string>{"Summary:", "    Total Incoming=$2,000.00",
                                        "       Appeciation-Depreciation=$2,000.00", "    Total Outgoing=$0.00"}));
    EXPECT_EQ(run.t_income, 2000);
}

// Outgoing adds up its parts, 10 + 20 + 5 + 30 + 40 + 6 = 111. Incoming is t_income alone, 100:
// the deposits, loans and sales are listed beneath it but not added.
TEST_F(YearEnd, SummaryListsEveryTotalThatHappened) {
    planner.do_detailed = 1;
    funded("Inv", ACC_INVESTMENT, 100000, 0);
    run.t_income = 100;
    run.t_deposits = 100;
    run.t_loan = 50;
    run.p_equity = 7;
    run.t_with = 10;
    run.t_interest_paid = 20;
    run.p_tax = 30;
    run.t_closing = 40;
    run.with_tax = 5;
    run.t_penalty = 6;
    const auto rows = settle();
    // The first four rows are the payments of withdrawal taxes and penalties, which come before
    // the summary and are compared below.
    const std::vector<std::string> summary(rows.begin() + 4, rows.end());
    EXPECT_EQ(summary,
              (std::vector<std::string>{
                  "Summary:", "    Total Incoming=$100.00", "       Deposits=$100.00", "       Loans=$50.00",
                  "       Selling Assets/Property=$7.00", "    Total Outgoing=$111.00", "       Withdrawals=$10.00",
                  "       Interest Paid=$20.00", "       Taxes on withdrawals=$5.00", "       Property taxes=$30.00",
                  "       Closing costs=$40.00", "       Penalties Paid=$6.00"}));
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
              (std::vector<std::string>{"  Withdrawal Taxes = $5.00", "      $5.00 from Inv",
                                        "  Penalties Paid = $6.00", "      $6.00 from Inv"}));
    EXPECT_EQ(run.with_tax, 0);
    EXPECT_EQ(run.p_tax, 0);
    EXPECT_EQ(run.t_closing, 0);
    // The penalties keep their total after being paid, unlike the three totals above, which start
    // again at 0.
    EXPECT_EQ(run.t_penalty, 6);
}

// An empty account is listed too, and the blanks at the end of a row are part of its text.
TEST_F(YearEnd, AccountSummaryShowsEveryAccount) {
    planner.show_accounts = 1;
    funded("Inv", ACC_INVESTMENT, 1234.5f, 0);
    funded("Empty", ACC_TAX_FREE, 0, 3);
    EXPECT_EQ(settle(), (std::vector<std::string>{"End Of Year Account Summary:", "  Inv=$1,234.50           ",
                                                  "  Empty=$0.00               "}));
}

TEST_F(YearEnd, DrawnRatesBelowTheNormalOnesCarryAShortfall) {
    rates = RateSource::random;
    const int inv = funded("Inv", ACC_INVESTMENT, 1000, 6);
    funded("Fixed", ACC_RETIREMENT, 1000, 30);
    // Equal bounds fix the drawn rate at 4, two below the normal 6. Interest is then 40 and tax 6,
    // which leaves 1034. Fixed has no bounds set here and draws nothing.
    account(inv).random_min = 4;
    account(inv).random_max = 4;
    EXPECT_EQ(settle(), (std::vector<std::string>{"  Random interest rates in effect.", "      Inv rate=4.00%",
                                                  "  Pay $6.00 Tax On Savings Interest", "      $6.00 from Inv"}));
    EXPECT_EQ(run.nexttime, 1);
    EXPECT_EQ(run.nextr, 2);
    EXPECT_EQ(run.countr, 1);
    EXPECT_EQ(account(inv).currentamt, 1034);
    // A second year below the normal rate raises the count of such years to 2.
    settle(51);
    EXPECT_EQ(run.countr, 2);

    account(inv).random_min = 8;
    account(inv).random_max = 8;
    // At 8 the rate is above the normal 6, which clears the shortfall and its count. The
    // statistics keep all three draws: 4 + 4 + 8 = 16, lowest 4, highest 8.
    settle(52);
    EXPECT_EQ(run.nexttime, 0);
    EXPECT_EQ(run.nextr, 0);
    EXPECT_EQ(run.countr, 0);
    EXPECT_EQ(run.rcounti, 3);
    EXPECT_EQ(run.trani, 16);
    EXPECT_EQ(run.rimin, 4);
    EXPECT_EQ(run.rimax, 8);
}

// Age 25 is below the start age, so no row is written, yet values still move. The house gains 3%
// of 100000. The loan's property takes the -10% of the account it points to, 1000 to 900, while a
// loan whose account does not exist keeps its value.
TEST_F(YearEnd, PropertiesChangeInValueAlsoBeforeTheStartAge) {
    DATA& m = add_event(EVENT_MORTGAGE, "House", 20, 40);
    m.amount = 100000;
    m.down_payment = 20000;
    m.inflated_amount = 100000;
    m.principal = 5000;
    appreciation_rate(m) = 3;
    const int boat = add_account("Boat", ACC_ASSET, 0, -10);
    DATA& l = add_event(EVENT_LOAN, "BoatLoan", 20, 30);
    l.to = static_cast<int16_t>(boat);
    l.inflated_amount = 1000;
    DATA& gone = add_event(EVENT_LOAN, "Gone", 20, 30);
    gone.to = 55;
    gone.inflated_amount = 1000;
    EXPECT_TRUE(settle(25).empty());
    EXPECT_EQ(m.inflated_amount, 103000);
    EXPECT_EQ(run.equity, 3000);
    // Growth of 3000 plus the down payment of 20000 and the principal of 5000 make 28000. With
    // once set, the equity is the whole value instead.
    EXPECT_EQ(m.equity, 103000 - 100000 + 20000 + 5000);
    EXPECT_EQ(l.inflated_amount, 900);
    EXPECT_EQ(gone.inflated_amount, 1000);
    m.once = 1;
    settle(26);
    EXPECT_EQ(m.equity, m.inflated_amount);
}

TEST_F(YearEnd, FlowsOfTheYearGoToThePlotFile) {
    run.t_income = 1;
    run.t_deposits = 2;
    run.t_tax_income = 3;
    run.t_ntax_income = 4;
    run.t_with = 10;
    run.p_tax = 20;
    run.t_interest_paid = 40;
    run.t_penalty = 80;
    run.t_appdep = 160;
    run.t_closing = 320;
    run.t_loan = 5;
    run.p_equity = 6;
    run.p_assets = 7;
    run.savings_tax = 8;
    run.l_net = 1;
    plot_point(projection());
    run.l_net = 0;
    plot_point(projection());
    // The amounts from t_with to t_closing double at each step, so a sum shows which of them it
    // holds. The fifth figure is 10 + 20 + 40 + 80 + 160 + 320 + 8 = 638 with l_net set, and 318
    // without it, as the closing costs of 320 drop out. The seventh is 20 + 8 = 28, both taxes,
    // and the last is 160 + 320 = 480 in both lines.
    const std::string two_points =
        "1.00 2.00 3.00 4.00 638.00 10.00 28.00 40.00 80.00 5.00 6.00 7.00 480.00\n"
        "1.00 2.00 3.00 4.00 318.00 10.00 28.00 40.00 80.00 5.00 6.00 7.00 480.00\n";
    EXPECT_EQ(plot_text(), two_points);
    // Below the start age the settlement writes no flows.
    settle(25);
    EXPECT_EQ(plot_text(), two_points);
}

}  // namespace
}  // namespace qm::test
