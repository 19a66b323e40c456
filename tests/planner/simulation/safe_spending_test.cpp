#include "planner/simulation/safe_spending.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "planner/services/window_run.h"
#include "planner/simulation/sensitivity.h"
#include "simulation_fixture.h"
#include "support/plan_bytes.h"

namespace qm::test {
namespace {

using SafeSpendingTest = SimulationTest;

// The paths and seed of a simulation the window makes, with its options.
ChanceOptions paths_and_seed(int paths, uint32_t seed) {
    ChanceOptions o;
    o.paths = paths;
    o.seed = seed;
    o.run = window_run_options(RateSource::random);
    return o;
}

// 100,000 of investment savings at a fixed 5 % (no random bounds, no tax, no inflation)
// and a withdrawal of W a year from 60 to the end age 70: ten withdrawals at 60 to 69
// (70 is the closing row), each before the year's interest. The savings last while
// W <= B (1 + r)^9 r / ((1 + r)^10 - 1) = 100000 * 1.5513282 * 0.05 / 0.6288946 = 12333.77:
// every path alike, so the chance is 1 up to 12,333 and 0 from 12,334.
TEST_F(SafeSpendingTest, ThePlanOfAFixedRateFindsTheLargestAmountThatDoesNotOverdraw) {
    INITIAL_VALUES& iv = scenario.initial_values;
    iv.age_now = 60;
    iv.end_age = 70;
    iv.magic_stuff = 1;
    iv.tax_rate = 0;
    iv.inflation_rate = 0;
    add_account("Savings", ACC_INVESTMENT, 100000, 5);
    add_event(EVENT_WITHDRAWAL, "Living", 60, 70).amount = 5000;
    const Plan plan = scenario;

    std::string why;
    const auto events = spending_events(plan, 0, &why);
    ASSERT_TRUE(events) << why;
    const SpendingAnswer a = find_safe_spending(plan, *events, 90, paths_and_seed(100, 5));
    ASSERT_EQ(a.search.outcome, SpendingOutcome::found);
    EXPECT_EQ(a.search.amount, 12333);
    EXPECT_EQ(a.search.chance, 1.0);
    EXPECT_EQ(a.search.next_chance, 0.0);
    EXPECT_EQ(spending_summary(a),
              "Safe spending: 12,333 a year at age 60 (chance 100.00%; 12,334 gives 0.00%), 100 paths, seed 5\n");
    EXPECT_EQ(plan_bytes(plan), plan_bytes(scenario)) << "the plan searched is left as it was";
}

TEST_F(SafeSpendingTest, APlanWhoseSavingsNeverLastHasNoAnswer) {
    // Debts from the start: even without withdrawals the savings are overdrawn.
    fixed_rate_plan(1000, 500);
    DATA& loan = add_event(EVENT_LOAN, "Boat", 56, 70);
    loan.amount = 200000;
    loan.rate = 9;
    loan.no_years = 10;
    loan.to = static_cast<int16_t>(scenario.AccountData.accinfo[0].id);
    loan.down_payment = 150000;
    const Plan plan = scenario;
    ASSERT_FALSE(chance_refusal(plan));
    const SpendingAnswer a = find_safe_spending(plan, *spending_events(plan, 0, nullptr), 90, paths_and_seed(100, 5));
    EXPECT_EQ(a.search.outcome, SpendingOutcome::none_meets);
    EXPECT_EQ(spending_summary(a),
              "Safe spending: none: even 0 a year misses the target of 90% (chance 0.00%), 100 paths, seed 5\n");
}

TEST_F(SafeSpendingTest, ACancelledSearchStopsAndSaysSo) {
    read_example();
    const Plan plan = scenario;
    std::atomic<bool> cancel{false};
    std::atomic<int> steps{0};
    SpendingAnswer a;
    std::thread search([&] {
        a = find_safe_spending(plan, *spending_events(plan, 0, nullptr), 90, paths_and_seed(100000, 1), &steps,
                               &cancel);
    });
    while (steps < 100) std::this_thread::yield();
    cancel = true;
    search.join();
    EXPECT_EQ(a.search.outcome, SpendingOutcome::cancelled);
    EXPECT_EQ(spending_summary(a), "Safe spending: cancelled\n");
}

TEST_F(SafeSpendingTest, ASensitivityRowIsTheChanceOfEachMovedPlan) {
    read_example();
    const Plan plan = scenario;
    const ChanceOptions o = paths_and_seed(300, 9);
    const SensitivityTable t = find_sensitivity(plan, o);
    ASSERT_FALSE(t.cancelled);
    EXPECT_EQ(t.base, simulate(300, 9).chance);
    // Sorted by the larger change, largest first.
    for (std::size_t k = 1; k < t.lines.size(); ++k) {
        const auto change = [&](const SensitivityLine& l) {
            return std::max(std::fabs(l.minus - t.base), std::fabs(l.plus - t.base));
        };
        EXPECT_GE(change(t.lines[k - 1]), change(t.lines[k])) << k;
    }
}

// Any basis measures the trials: here one that meets the target while every withdrawal
// of the plan is at most 30,000, the second moving in proportion to the first.
TEST_F(SafeSpendingTest, TheSearchMeasuresEachMovedPlanOnTheBasisGiven) {
    class UpToThirtyThousand final : public ChanceBasis {
    public:
        BasisChance chance_of(const Plan& plan, std::atomic<int>* done, const std::atomic<bool>*) const override {
            ++*done;
            for (int i = 0; i < plan.current_event; ++i)
                if (plan.data[static_cast<std::size_t>(i)].type == EVENT_WITHDRAWAL &&
                    plan.data[static_cast<std::size_t>(i)].amount > 30000)
                    return {0.0, ""};
            return {1.0, ""};
        }
        std::string name() const override { return "12 start years"; }
    };
    fixed_rate_plan(100000, 20000);                                // a withdrawal from 60
    add_event(EVENT_WITHDRAWAL, "Travel", 58, 60).amount = 10000;  // listed first: A is its amount
    const Plan plan = scenario;
    std::atomic<int> steps{0};
    const SpendingAnswer a =
        find_safe_spending(plan, *spending_events(plan, 0, nullptr), 90, UpToThirtyThousand(), &steps);
    // Travel at A, Living at 2 A: 2 A <= 30,000 up to A = 15,000.
    EXPECT_EQ(spending_summary(a),
              "Safe spending: 15,000 a year at age 58 (chance 100.00%; 15,001 gives 0.00%), 12 start years\n");
    EXPECT_EQ(steps, 1) << "the steps of the last trial, counted from 0 for each";
}

// The historical test's options as the window runs it.
HistoryTestOptions stocks_of(float share) {
    HistoryTestOptions o;
    o.stocks_share = share;
    o.run = window_run_options(RateSource::history);
    return o;
}

// 100,000 of savings whose rate follows history and one withdrawal at 60, the first plan
// year, taken before any return or inflation: the savings last in every start year while
// W <= 100,000 and in none beyond, whatever the years' returns.
TEST_F(SafeSpendingTest, TheHistoricalBasisFindsTheAmountThatEveryStartYearCanTake) {
    INITIAL_VALUES& iv = scenario.initial_values;
    iv.age_now = 60;
    iv.end_age = 61;
    iv.magic_stuff = 1;
    iv.tax_rate = 0;
    add_account("Stocks", ACC_INVESTMENT, 100000, 5);
    last_account().random_min = -10;
    last_account().random_max = 20;
    add_event(EVENT_WITHDRAWAL, "Living", 60, 61).amount = 5000;
    const Plan plan = scenario;
    ASSERT_FALSE(history_refusal(plan));

    std::atomic<int> steps{0};
    const SpendingAnswer a =
        find_safe_spending(plan, *spending_events(plan, 0, nullptr), 90, HistoryBasis(stocks_of(75)), &steps);
    EXPECT_EQ(spending_summary(a),
              "Safe spending: 100,000 a year at age 60 (chance 100.00%; 100,001 gives 0.00%), "
              "historical start years, stocks 75%\n");
    // One plan year: every start year from 1871 to 2022, the last trial's counted from 0.
    EXPECT_EQ(steps, 2022 - 1871 + 1);
    EXPECT_EQ(plan_bytes(plan), plan_bytes(scenario)) << "the plan searched is left as it was";
}

TEST_F(SafeSpendingTest, TheHistoricalBasisSaysItsStocksAndStopsOnCancel) {
    EXPECT_EQ(HistoryBasis(stocks_of(DEFAULT_STOCKS_SHARE)).name(), "historical start years, stocks 60%");
    EXPECT_EQ(HistoryBasis(stocks_of(37.5f)).name(), "historical start years, stocks 37.5%");
    read_example();
    const std::atomic<bool> cancel{true};
    std::atomic<int> done{0};
    const BasisChance c = HistoryBasis(stocks_of(60)).chance_of(scenario, &done, &cancel);
    EXPECT_FALSE(c.chance);
    EXPECT_EQ(c.fault, "");
    const SpendingAnswer a = find_safe_spending(scenario, *spending_events(scenario, 0, nullptr), 90,
                                                HistoryBasis(stocks_of(60)), nullptr, &cancel);
    EXPECT_EQ(spending_summary(a), "Safe spending: cancelled\n");
}

}  // namespace
}  // namespace qm::test
