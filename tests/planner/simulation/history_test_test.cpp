/*
 * Runs retirement plans through a table of yearly historical returns, once for each possible start
 * year, and checks the results against figures worked out from the same table. The fixture builds
 * a small plan in the shared scenario; test_at then tests all start years at a given share of
 * stocks, while run_start_year projects a single one and keeps its printed lines. A plan therefore
 * has to be complete before either is called. The expected balances repeat the engine's float
 * arithmetic, since they are compared exactly. Later tests cover refusals, cancelling, the thread
 * count, and the text, CSV and graph outputs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include <cstring>
#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "planner/engine/history_rates.h"
#include "planner/engine/run_sink.h"
#include "planner/engine/text_helpers.h"
#include "planner/engine/utils.h"
#include "planner/services/window_run.h"
#include "planner/simulation/history_graph.h"
#include "planner/simulation/history_test.h"
#include "simulation_fixture.h"

namespace qm::test {
namespace {

// Expected balances are worked out from this table, so a test that uses it checks how the figures
// are applied, not the figures themselves.
const HistoryTable& table() { return embedded_history_table(); }

// The lines of a run, as a list would show them, and no plot data file.
class CapturedLines : public LineSink {
public:
    bool reads() const override { return true; }
    int16_t line(const std::string& text) override {
        lines.push_back(text);
        return 0;
    }
    bool plots() const override { return false; }
    // Matches a whole line, leading blanks and padding included, so an expected text has to be
    // spelled exactly as the run prints it.
    bool has(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
    int count_of(const std::string& text) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    std::vector<std::string> lines;
};

class HistoryTest : public SimulationTest {
protected:
    // Ages 60 to 70 (ten plan years), no taxes, one investment account with random bounds,
    // so that it takes the portfolio return every year.
    void one_account_plan(float savings) {
        INITIAL_VALUES& iv = scenario.initial_values;
        // Ten plan years give eleven rows of net worth: one at the start of each age from 60 to 69
        // and the closing row of 70.
        iv.age_now = 60;
        iv.end_age = 70;
        iv.magic_stuff = 1;
        iv.tax_rate = 0;
        add_account("Stocks", ACC_INVESTMENT, savings, 5);
        last_account().random_min = -10;
        last_account().random_max = 20;
    }

    static HistoryTestResult test_at(float stocks_share, int threads = 0) {
        HistoryTestOptions o;
        o.stocks_share = stocks_share;
        o.threads = threads;
        o.run = window_run_options(RateSource::history);
        // Reads the shared scenario at the moment of the call, so a test changes the plan first
        // and calls again for a new result.
        return run_history_test(scenario, o);
    }

    // One run of the start year with its lines.
    static CapturedLines run_start_year(int year, float stocks_share) {
        CapturedLines out;
        // The options hold only pointers to the rates, the lines and the start age, so these
        // locals have to live until run_projection returns.
        const HistoryRates rates = consecutive_history(year, stocks_share);
        GivenStartAge none(std::nullopt);
        RunOptions options = window_run_options(RateSource::history);
        options.history = &rates;
        options.lines = &out;
        options.start_age = &none;
        Plan plan = scenario;
        RunState state;
        EXPECT_EQ(run_projection(0, plan, state, options), 1);
        return out;
    }
};

// Interest as the settlement credits it: float balance and rate, the constant a double.
float grown(float balance, float rate) { return balance + static_cast<float>(balance * rate * 0.01); }

TEST_F(HistoryTest, AllStocksOneAccountFollowsTheTableYearByYear) {
    one_account_plan(100000);
    const HistoryTestResult r = test_at(100);
    ASSERT_FALSE(r.cancelled);
    EXPECT_EQ(r.first_year, 1871);
    EXPECT_EQ(r.last_year, 2013);  // ten plan years: 2013 to 2022
    // 2013 - 1871 + 1 = 143 start years, held in order, so a year's result sits at index year -
    // 1871.
    ASSERT_EQ(r.years.size(), 143u);
    const std::vector<float> ages = {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70};
    EXPECT_EQ(r.ages, ages);
    for (const int start : {1871, 1929, 1966, 2000, 2013}) {
        SCOPED_TRACE(start);
        const StartYearResult& y = r.years[static_cast<std::size_t>(start - 1871)];
        EXPECT_EQ(y.start_year, start);
        ASSERT_EQ(y.net_worth.size(), 11u);
        float balance = 100000;
        float lowest = balance;
        for (std::size_t k = 0; k < y.net_worth.size(); ++k) {
            EXPECT_EQ(y.net_worth[k], balance) << "row " << k;
            lowest = std::min(lowest, balance);
            // The eleventh row is the closing one and no growth follows it. Without the limit the
            // start year 2013 would also ask the table for 2023, one year past its last.
            if (k < 10) balance = grown(balance, table().stocks(start + static_cast<int>(k)));
        }
        EXPECT_TRUE(y.succeeded);
        EXPECT_EQ(y.lowest_liquid, lowest);
        EXPECT_EQ(y.final_net_worth, y.net_worth.back());
    }
    // 1931's stocks fell by 44.2641 % (the table's figure): the first year of 1931 ends there.
    EXPECT_EQ(r.years[1931 - 1871].net_worth[1], grown(100000, -44.2641f));
}

TEST_F(HistoryTest, NoStocksAndAllStocksDifferExactlyWhereTheTableDoes) {
    one_account_plan(100000);
    const HistoryTestResult bonds = test_at(0);
    const HistoryTestResult stocks = test_at(100);
    const HistoryTestResult mixed = test_at(60, 1);
    ASSERT_EQ(bonds.years.size(), stocks.years.size());
    int differ = 0;
    for (std::size_t k = 0; k < bonds.years.size(); ++k) {
        const int year = bonds.years[k].start_year;
        EXPECT_EQ(bonds.years[k].net_worth[1], grown(100000, table().bonds(year))) << year;
        EXPECT_EQ(stocks.years[k].net_worth[1], grown(100000, table().stocks(year))) << year;
        EXPECT_EQ(mixed.years[k].net_worth[1], grown(100000, table().portfolio(year, 60))) << year;
        const bool same = table().stocks(year) == table().bonds(year);
        // Equal rates in the table must give equal balances and different rates different ones, so
        // a share of stocks that had no effect would show here.
        EXPECT_EQ(bonds.years[k].net_worth[1] == stocks.years[k].net_worth[1], same) << year;
        if (!same) ++differ;
    }
    // Keeps the comparison from passing on a table whose two columns are nearly the same.
    EXPECT_GT(differ, 100);
    EXPECT_EQ(stocks.stocks_share, 100);
    EXPECT_EQ(history_summary(mixed).rfind("Historical success: 143 of 143 start years (100.0%), 1871 to 2013, "
                                           "stocks 60%\n",
                                           0),
              0u);
}

TEST_F(HistoryTest, APlanWithoutWithdrawalsSucceedsInEveryStartYear) {
    one_account_plan(50000);
    add_account("House", ACC_ASSET, 200000, 3);
    last_account().random_min = -5;
    last_account().random_max = 10;
    for (const float share : {0.0f, 37.5f, 100.0f}) {
        const HistoryTestResult r = test_at(share);
        EXPECT_EQ(r.successes, 143) << share;
        EXPECT_EQ(r.success_share, 1.0);
        EXPECT_EQ(history_summary(r), cfmt("Historical success: 143 of 143 start years (100.0%%), 1871 to 2013, "
                                           "stocks %g%%\nNo start year failed\n",
                                           share));
    }
}

// Savings of 250000 and four withdrawals of 125000: twice the savings. Whatever the
// returns, the third withdrawal at the latest finds too little; the first year's return
// decides whether the second already does.
TEST_F(HistoryTest, APlanNeedingTwiceItsSavingsFailsInEveryStartYearAtTheRightAge) {
    one_account_plan(250000);
    add_event(EVENT_WITHDRAWAL, "Living", 60, 63).amount = 125000;
    const HistoryTestResult r = test_at(100);
    EXPECT_EQ(r.successes, 0);
    int at_61 = 0;
    for (const StartYearResult& y : r.years) {
        SCOPED_TRACE(y.start_year);
        // By hand: 125000 left after the first withdrawal, grown by the first year's
        // return; the second withdrawal overdraws unless that is more than 125000.
        const float left = grown(125000, table().stocks(y.start_year));
        // A first year of +10 % makes 125000 into 137500, which pays the second withdrawal and
        // leaves 12500, too little at 62. A year of -10 % leaves 112500, which fails at 61.
        // Exactly 125000 would leave nothing and also counts as 61.
        const float expected = left - 125000 > 0 ? 62 : 61;
        ASSERT_FALSE(y.succeeded);
        EXPECT_EQ(y.failure_age, expected);
        if (expected == 61) ++at_61;
    }
    // Both ages have to occur, or the test would have followed only one of the two branches.
    EXPECT_GT(at_61, 0);
    EXPECT_LT(at_61, static_cast<int>(r.years.size()));
    const std::string summary = history_summary(r);
    EXPECT_NE(summary.find("\nFailed start years (age of failure): 1871 ("), std::string::npos);
    // 1931 lost 44.2641 %, so its age is printed as 61.0; the comma after the bracket means that
    // more failed years follow it.
    EXPECT_NE(summary.find(cfmt(", 1931 (%.1f),", r.years[1931 - 1871].failure_age)), std::string::npos);
}

TEST_F(HistoryTest, EachPlanYearTakesItsYearsInflationAndARateChangeKeepsOnlyItsOtherRates) {
    one_account_plan(100000);
    scenario.initial_values.inflation_rate = 2;
    DATA& deposit = add_event(EVENT_DEPOSIT, "Pension", 60, 69);
    deposit.amount = 1000;
    deposit.inflate_flag = 1;
    // The deposit names its target by the account's id, not by its place in the list.
    deposit.to = static_cast<int16_t>(scenario.AccountData.accinfo[0].id);
    DATA& change = add_event(EVENT_RATE_CHANGE, "Change", 61, 61);
    // One event carries a tax rate that has to take effect and an inflation rate that the
    // historical one has to override.
    new_tax_rate(change) = 20;
    new_inflation_rate(change) = 50;
    rate_account(change) = NO_ACCOUNT;

    const CapturedLines out = run_start_year(1917, 60);
    EXPECT_TRUE(out.has("  Change - Rate Changes: "));
    EXPECT_TRUE(out.has("     Tax Rate = 20.00%"));
    EXPECT_FALSE(out.has("     Inflation Rate = 50.00%"));
    // 1917's inflation grows the second deposit, 1918's the third.
    const float g1917 = table().inflation(1917) * 0.01;
    const float g1918 = table().inflation(1918) * 0.01;
    // The deposit at 60 is the plain 1000; each later one builds on the one before, so the
    // rounding to float is carried on from year to year.
    const float second = 1000 * (1 + g1917);
    const float third = second * (1 + g1918);
    EXPECT_TRUE(out.has("  Pension - Deposit $1,000.00 to Stocks"));
    EXPECT_TRUE(out.has("  Pension - Deposit " + money(second, "%-11.2f") + " to Stocks")) << second;
    EXPECT_TRUE(out.has("  Pension - Deposit " + money(third, "%-11.2f") + " to Stocks")) << third;
    for (int year = 1917; year < 1927; ++year)
        EXPECT_EQ(out.count_of(cfmt("  Historical rates of %d in effect.", year)), 1);
    EXPECT_FALSE(out.has("  Random interest rates in effect."));
    EXPECT_TRUE(out.has("Rate Statistics:"));
    EXPECT_TRUE(out.has(make_rate("      Stocks rate=", table().portfolio(1917, 60))));
}

// 1931's stocks fell 44.26 %, far below the account's 5 %: the smart withdrawal of the
// next year shrinks to its minimum. 1933's rose 56.66 %: the next year's is not cut.
TEST_F(HistoryTest, TheSmartWithdrawalShrinksAfterAHistoricalYearThatFellShort) {
    one_account_plan(100000);
    // Age 60 takes the start year's return, so the withdrawal at 61 is the first that can react to
    // it.
    DATA& living = add_event(EVENT_WITHDRAWAL, "Living", 61, 62);
    living.amount = 50000;
    smart_flag(living) = 1;
    minimum_smart_withdrawal(living) = 20000;
    const CapturedLines slump = run_start_year(1931, 100);
    EXPECT_TRUE(slump.has("  Living - Withdraw $20,000.00"));
    EXPECT_FALSE(slump.has("  Living - Withdraw $50,000.00"));
    const CapturedLines boom = run_start_year(1933, 100);
    EXPECT_TRUE(boom.has("  Living - Withdraw $50,000.00"));
    EXPECT_FALSE(boom.has("  Living - Withdraw $20,000.00"));
}

TEST_F(HistoryTest, YearsBeforeTheStartAgeKeepThePlansOwnRates) {
    one_account_plan(100000);
    scenario.initial_values.inflation_rate = 2;
    // A rate change before the start age sets the inflation those years grow a loan by.
    DATA& change = add_event(EVENT_RATE_CHANGE, "Early", 50, 50);
    new_tax_rate(change) = 0;
    new_inflation_rate(change) = 7;
    rate_account(change) = NO_ACCOUNT;
    const CapturedLines history = run_start_year(1966, 60);
    EXPECT_EQ(history.count_of("  Historical rates of 1966 in effect."), 1);
    EXPECT_EQ(history.lines.front(), "Initial Rates:");
    // Ten plan years each with its line, nothing for the years 50 to 59.
    int historical = 0;
    for (const std::string& l : history.lines) historical += l.rfind("  Historical rates of ", 0) == 0;
    EXPECT_EQ(historical, 10);
}

TEST_F(HistoryTest, RefusedPlansAndTheLastStartYear) {
    // The table ends in 2022, so 45 plan years have to start by 2022 - 45 + 1 = 1978. 152 years
    // fill the whole table and leave 1871 as the only start.
    EXPECT_EQ(last_start_year(45), 1978);
    EXPECT_EQ(last_start_year(152), 1871);
    one_account_plan(1000);
    scenario.initial_values.age_now = 10;
    scenario.initial_values.end_age = 120;  // 110 plan years: 1871 to 1913
    EXPECT_EQ(plan_years(scenario), 110);
    EXPECT_FALSE(history_refusal(scenario));
    scenario.initial_values.end_age = 10;
    EXPECT_EQ(*history_refusal(scenario), "it has no year to project: its end age is not above its start age");
    // Running the refused plan anyway gives a result without start years.
    EXPECT_EQ(test_at(60).years.size(), 0u);
    scenario.initial_values.end_age = 130;
    // Ages 10 to 130 are 120 plan years, which the table's 152 could still cover, so the refusal
    // does not come from the table's length.
    EXPECT_TRUE(history_refusal(scenario));
}

TEST_F(HistoryTest, TheCallersRecordsStayAsTheyWereAndThreadsDoNotMatter) {
    read_example();
    const Plan before = scenario;
    Rand15 generator_before = window_random;  // the window's options name it: the test draws from its own
    const HistoryTestResult one = test_at(60, 1);
    const HistoryTestResult many = test_at(60, 0);
    EXPECT_EQ(history_summary(one) + history_table(one), history_summary(many) + history_table(many));
    EXPECT_EQ(history_csv(one), history_csv(many));
    EXPECT_EQ(std::memcmp(&before.initial_values, &scenario.initial_values, sizeof before.initial_values), 0);
    // Equal next numbers show that neither test drew from the window's generator; one draw would
    // have put it ahead of the copy.
    EXPECT_EQ(window_random.next(), generator_before.next());
}

TEST_F(HistoryTest, CancelGivesACancelledResultThatIsNeverWritten) {
    read_example();
    // Cancelled before the start, so no start year is finished whatever the threads do, and the
    // counter stays at 0.
    std::atomic<bool> cancel{true};
    std::atomic<int> done{0};
    const HistoryTestResult r = run_history_test(scenario, HistoryTestOptions{}, &done, &cancel);
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.years.empty());
    EXPECT_EQ(done.load(), 0);
    std::string why;
    EXPECT_FALSE(write_history_csv("out.csv", r, &why));
    EXPECT_EQ(why, "the test was cancelled");
}

TEST_F(HistoryTest, TheTableAndTheCsvHaveOneRowPerStartYear) {
    one_account_plan(250000);
    add_event(EVENT_WITHDRAWAL, "Living", 60, 63).amount = 125000;
    const HistoryTestResult r = test_at(100);
    const std::string csv = history_csv(r);
    // The 0 after 1871 marks a start year that failed.
    EXPECT_EQ(csv.rfind("start_year,succeeded,failure_age,lowest_liquid,final_net_worth\n1871,0,", 0), 0u);
    // 143 start years and the heading, each ended by a newline.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 144);
    const std::string t = history_table(r);
    EXPECT_EQ(t.substr(0, t.find('\n')),
              "Start  Succeeded  Failure age   Lowest liquid savings         Final net worth");
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 144);
}

// A debt stop at 61 leaves that start year's later ages without a net worth, in the
// result and in the plotter's file read back.
TEST_F(HistoryTest, TheGraphFileHoldsEveryStartYearUpToItsStop) {
    one_account_plan(1000);
    // Savings near 1000 cannot pay 600000, whatever the return at 60, so each start year runs into
    // the debt stop at the same age.
    add_event(EVENT_WITHDRAWAL, "Spree", 61, 61).amount = 600000;
    const HistoryTestResult r = test_at(60);
    ASSERT_EQ(r.ages.size(), 0u + 3) << "60, 61 and the closing row of 62: every start year stops";
    for (const StartYearResult& y : r.years) {
        ASSERT_FALSE(y.succeeded);
        EXPECT_EQ(y.failure_age, 61);
        EXPECT_EQ(y.net_worth.size(), 3u);
    }
    ASSERT_TRUE(write_start_year_graph("plothistory.tmp", r));
    HistoryData back;
    std::string error;
    ASSERT_TRUE(read_history_file("plothistory.tmp", back, error)) << error;
    EXPECT_EQ(back.stocks, 60);
    EXPECT_EQ(back.ages, r.ages);
    ASSERT_EQ(back.years.size(), r.years.size());
    EXPECT_EQ(back.years.front().year, 1871);
    EXPECT_EQ(*back.years.front().failure_age, 61);

    // current_event is the number of events in use, so 0 drops the spree without clearing its
    // record.
    scenario.current_event = 0;  // without the spree every start year lasts
    const HistoryTestResult lasting = test_at(60);
    const HistoryData d = start_year_graph_data(lasting);
    ASSERT_EQ(d.ages.size(), 11u);
    for (const HistoryFileYear& y : d.years) {
        EXPECT_TRUE(y.succeeded);
        EXPECT_FALSE(y.failure_age);
        for (const auto& w : y.worth) EXPECT_TRUE(w);
    }
    HistoryTestResult cancelled;
    cancelled.cancelled = true;
    EXPECT_FALSE(write_start_year_graph("other.tmp", cancelled));
}

}  // namespace
}  // namespace qm::test
