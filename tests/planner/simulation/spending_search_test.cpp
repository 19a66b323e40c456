#include "planner/simulation/spending_search.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

namespace qm::test {
namespace {

using Chance = std::function<double(long long)>;

ChanceOfAmount never_cancelled(const Chance& f) {
    return [f](long long a) -> std::optional<double> { return f(a); };
}

TEST(SpendingSearch, FindsTheEdgeToOneUnitWithItsNeighbour) {
    struct Case {
        const char* name;
        Chance chance;
        double target;
        long long start;
        long long answer;
        double answer_chance, next_chance;
    };
    const Case cases[] = {
        // A straight fall: 1 - a / 100000 is 0.9 at 10000 exactly.
        {"straight", [](long long a) { return std::max(0.0, 1.0 - static_cast<double>(a) / 100000.0); }, 0.9, 55000,
         10000, 0.9, 1.0 - 10001 / 100000.0},
        // A step, bracketed upward from a small start.
        {"step up", [](long long a) { return a <= 12345 ? 0.95 : 0.4; }, 0.9, 7, 12345, 0.95, 0.4},
        // A step below the start, bracketed by halving.
        {"step down", [](long long a) { return a <= 321 ? 0.91 : 0.2; }, 0.9, 99999, 321, 0.91, 0.2},
        // The edge at the first unit.
        {"only zero and one", [](long long a) { return a <= 1 ? 1.0 : 0.0; }, 0.5, 1000, 1, 1.0, 0.0},
        {"only zero", [](long long a) { return a == 0 ? 1.0 : 0.0; }, 0.5, 1000, 0, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpendingSearch s = search_safe_spending(never_cancelled(c.chance), c.target, c.start);
        ASSERT_EQ(s.outcome, SpendingOutcome::found);
        EXPECT_EQ(s.amount, c.answer);
        EXPECT_DOUBLE_EQ(s.chance, c.answer_chance);
        EXPECT_DOUBLE_EQ(s.next_chance, c.next_chance);
        EXPECT_TRUE(s.monotone);
        // The log: 0 and the start first, every amount once, the answer and A + 1 in it.
        ASSERT_GE(s.trials.size(), 2u);
        EXPECT_EQ(s.trials[0].amount, 0);
        EXPECT_EQ(s.trials[1].amount, c.start);
        std::set<long long> amounts;
        for (const SpendingTrial& t : s.trials) {
            EXPECT_TRUE(amounts.insert(t.amount).second) << t.amount << " tried twice";
            EXPECT_DOUBLE_EQ(t.chance, c.chance(t.amount));
        }
        EXPECT_TRUE(amounts.count(c.answer) && amounts.count(c.answer + 1));
    }
}

TEST(SpendingSearch, SaysWhenNoAmountOrEveryAmountMeetsTheTarget) {
    const SpendingSearch none = search_safe_spending(never_cancelled([](long long) { return 0.85; }), 0.9, 5000);
    EXPECT_EQ(none.outcome, SpendingOutcome::none_meets);
    EXPECT_DOUBLE_EQ(none.chance, 0.85);
    ASSERT_EQ(none.trials.size(), 1u) << "0 alone decides it";

    const SpendingSearch all =
        search_safe_spending(never_cancelled([](long long) { return 0.95; }), 0.9, 300, SPENDING_MAX_AMOUNT);
    EXPECT_EQ(all.outcome, SpendingOutcome::all_meet);
    EXPECT_EQ(all.amount, SPENDING_MAX_AMOUNT);
    EXPECT_EQ(all.trials.back().amount, SPENDING_MAX_AMOUNT);
    // 0, then 300 doubled up to the bound: 300 * 2^18 is the last below 100,000,000.
    EXPECT_EQ(all.trials.size(), 1u + 19u + 1u);

    // A chance exactly at the target meets it.
    const SpendingSearch exact = search_safe_spending(never_cancelled([](long long) { return 0.9; }), 0.9, 1, 10);
    EXPECT_EQ(exact.outcome, SpendingOutcome::all_meet);
}

TEST(SpendingSearch, ANonMonotoneChanceIsSaidAndTheEdgeIsBelowEveryMiss) {
    // Below 1000 the target is met; from 1000 to 1099 the chance dips to 0.5 and comes
    // back to 0.85 above: a larger amount with a larger chance.
    const Chance dip = [](long long a) { return a < 1000 ? 0.95 : a < 1100 ? 0.5 : 0.85; };
    const SpendingSearch s = search_safe_spending(never_cancelled(dip), 0.9, 1200);
    ASSERT_EQ(s.outcome, SpendingOutcome::found);
    EXPECT_EQ(s.amount, 999);
    EXPECT_DOUBLE_EQ(s.next_chance, 0.5);
    EXPECT_FALSE(s.monotone);

    // A single missing amount just below the bisection's edge: the neighbour below
    // finds it, and the answer moves below it.
    const Chance hole = [](long long a) { return a == 4999 ? 0.5 : a <= 5000 ? 0.95 : 0.5; };
    const SpendingSearch h = search_safe_spending(never_cancelled(hole), 0.9, 5000);
    ASSERT_EQ(h.outcome, SpendingOutcome::found);
    EXPECT_EQ(h.amount, 4998);
    EXPECT_DOUBLE_EQ(h.chance, 0.95);
    EXPECT_DOUBLE_EQ(h.next_chance, 0.5);
    EXPECT_FALSE(h.monotone);

    // A dip far below the edge the bisection finds, around half of it: the sweep below
    // the answer finds it, and the answer is the edge below the dip.
    const Chance low_dip = [](long long a) { return a >= 4900 && a < 5200 ? 0.5 : a <= 10000 ? 0.95 : 0.1; };
    const SpendingSearch d = search_safe_spending(never_cancelled(low_dip), 0.9, 10000);
    ASSERT_EQ(d.outcome, SpendingOutcome::found);
    EXPECT_EQ(d.amount, 4899);
    EXPECT_DOUBLE_EQ(d.next_chance, 0.5);
    EXPECT_FALSE(d.monotone);
}

TEST(SpendingSearch, ACancelledTrialEndsTheSearch) {
    int calls = 0;
    const ChanceOfAmount cancelled_third = [&](long long a) -> std::optional<double> {
        if (++calls == 3) return std::nullopt;
        return a < 500 ? 0.95 : 0.1;
    };
    const SpendingSearch s = search_safe_spending(cancelled_third, 0.9, 100);
    EXPECT_EQ(s.outcome, SpendingOutcome::cancelled);
    EXPECT_EQ(calls, 3) << "nothing tried after the cancelled trial";
    EXPECT_EQ(s.trials.size(), 2u);
}

}  // namespace
}  // namespace qm::test
