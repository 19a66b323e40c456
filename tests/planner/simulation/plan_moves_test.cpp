#include "planner/simulation/plan_moves.h"

#include <gtest/gtest.h>

#include <string>

#include "support/plan_bytes.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"

namespace qm::test {
namespace {

// Two savings accounts (one with random bounds), a house, a deposit, two withdrawals
// (the first listed smart with a minimum) and a rate change, entered out of age order.
class PlanMoves : public CleanState {
protected:
    void SetUp() override {
        INITIAL_VALUES& iv = scenario.initial_values;
        iv.age_now = 50;
        iv.end_age = 85;
        iv.inflation_rate = 3;
        iv.tax_rate = 4;
        add_account("Stocks", ACC_INVESTMENT, 100000, 7);
        last_account().random_min = -10;
        last_account().random_max = 20;
        add_account("Bonds", ACC_INVESTMENT, 50000, 4);
        add_account("House", ACC_ASSET, 300000, 3);
        DATA& late = add_event(EVENT_WITHDRAWAL, "Travel", 70, 84.5f);  // index 0, listed 4th
        late.amount = 10000;
        DATA& dep = add_event(EVENT_DEPOSIT, "Salary", 50, 60);  // index 1, listed 1st
        dep.amount = 20000;
        DATA& change = add_event(EVENT_RATE_CHANGE, "Retired", 65, 65);  // index 2, listed 3rd
        change.amount = 12;
        change.down_payment = 2.5f;
        change.to = -1;
        DATA& living = add_event(EVENT_WITHDRAWAL, "Living", 62, 89);  // index 3, listed 2nd
        living.amount = 40000;
        living.from = 1;
        living.taxes = 30000;
        DATA& once = add_event(EVENT_WITHDRAWAL, "Roof", 84, 0);  // index 4, listed 5th
        once.amount = 15000;
        once.once = 1;
        plan = scenario;
    }

    Plan plan;
};

TEST_F(PlanMoves, EventsAreCountedAsTheScenarioViewListsThem) {
    EXPECT_EQ(listed_events(plan), (std::vector<int>{1, 3, 2, 0, 4}));
    std::string why;
    const auto second = spending_events(plan, 2, &why);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->event, 3);
    EXPECT_FALSE(second->every_withdrawal);
    EXPECT_FALSE(spending_events(plan, 1, &why));
    EXPECT_EQ(why, "event 1 is no withdrawal");
    EXPECT_FALSE(spending_events(plan, 6, &why));
    EXPECT_EQ(why, "there is no event 6: the scenario has 5");
    const auto every = spending_events(plan, 0, &why);
    ASSERT_TRUE(every);
    EXPECT_EQ(every->event, 3) << "the first withdrawal listed";
    EXPECT_TRUE(every->every_withdrawal);

    Plan none = plan;
    none.current_event = 3;  // the deposit, the rate change and a withdrawal of 0
    none.data[0].amount = 0;
    EXPECT_FALSE(spending_events(none, 0, &why));
    EXPECT_NE(why.find("no amount"), std::string::npos) << why;
}

TEST_F(PlanMoves, SpendingMovesOneWithdrawalOrEveryOneInProportion) {
    const Plan one = with_spending(plan, SpendingEvents{3, false}, 50000);
    EXPECT_EQ(one.data[3].amount, 50000.0f);
    EXPECT_EQ(one.data[3].taxes, 30000.0f) << "one event: its minimum stays";
    EXPECT_EQ(one.data[0].amount, 10000.0f);
    Plan back = one;
    back.data[3].amount = plan.data[3].amount;
    EXPECT_EQ(plan_bytes(back), plan_bytes(plan)) << "nothing else moves";

    // 50000 is 1.25 times 40000: every withdrawal and minimum moves by that factor.
    const Plan every = with_spending(plan, SpendingEvents{3, true}, 50000);
    EXPECT_EQ(every.data[3].amount, 50000.0f);
    EXPECT_EQ(every.data[3].taxes, 37500.0f);
    EXPECT_EQ(every.data[0].amount, 12500.0f);
    EXPECT_EQ(every.data[4].amount, 18750.0f);
    EXPECT_EQ(every.data[1].amount, 20000.0f) << "a deposit stays";
}

TEST_F(PlanMoves, EachAssumptionMovesOnItsOwnAndTheInitialValuesFollow) {
    const std::vector<Assumption> list = plan_assumptions(plan);
    std::vector<std::string> labels;
    for (const Assumption& a : list) labels.push_back(a.label);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Rate of Stocks +/-1 point", "Rate of Bonds +/-1 point",
                                        "Rate of House +/-1 point", "Inflation rate +/-1 point", "Tax rate +/-5 points",
                                        "Salary amount +/-10%", "Living amount +/-10%", "Travel amount +/-10%",
                                        "Roof amount +/-10%", "Living five years longer"}));
    EXPECT_FALSE(list.back().moves_down);

    // Stocks down: its rate and both bounds; the investment average (7 + 4) / 2 follows.
    const Plan stocks = moved_plan(plan, list[0], -1);
    EXPECT_EQ(stocks.AccountData.accinfo[0].accountrate, 6.0f);
    EXPECT_EQ(stocks.AccountData.accinfo[0].random_min, -11.0f);
    EXPECT_EQ(stocks.AccountData.accinfo[0].random_max, 19.0f);
    EXPECT_EQ(stocks.initial_values.i_savings_rate, 5.0f);
    // Bonds up: no bounds to move.
    const Plan bonds = moved_plan(plan, list[1], +1);
    EXPECT_EQ(bonds.AccountData.accinfo[1].accountrate, 5.0f);
    EXPECT_EQ(bonds.AccountData.accinfo[1].random_min, 0.0f);
    EXPECT_EQ(bonds.AccountData.accinfo[1].random_max, 0.0f);
    EXPECT_EQ(bonds.initial_values.i_savings_rate, 6.0f);
    EXPECT_EQ(bonds.initial_values.current_i_savings, 150000.0f);

    // Inflation and tax: the initial value and the rate change's alike; a tax rate of 4
    // moved down by 5 is 0.
    const Plan inflation = moved_plan(plan, list[3], -1);
    EXPECT_EQ(inflation.initial_values.inflation_rate, 2.0f);
    EXPECT_EQ(inflation.data[2].down_payment, 1.5f);
    const Plan tax_up = moved_plan(plan, list[4], +1);
    EXPECT_EQ(tax_up.initial_values.tax_rate, 9.0f);
    EXPECT_EQ(tax_up.data[2].amount, 17.0f);
    const Plan tax_down = moved_plan(plan, list[4], -1);
    EXPECT_EQ(tax_down.initial_values.tax_rate, 0.0f);
    EXPECT_EQ(tax_down.data[2].amount, 7.0f);

    // Amounts by 10 %, a withdrawal's minimum with it.
    const Plan living = moved_plan(plan, list[6], +1);
    EXPECT_EQ(living.data[3].amount, 44000.0f);
    EXPECT_EQ(living.data[3].taxes, 33000.0f);
    EXPECT_EQ(moved_plan(plan, list[5], -1).data[1].amount, 18000.0f);

    // Five years longer: the end age, and the withdrawals that run to 84 or later; not
    // the one-time one.
    const Plan longer = moved_plan(plan, list.back(), +1);
    EXPECT_EQ(longer.initial_values.end_age, 90.0f);
    EXPECT_EQ(longer.data[0].end_age, 89.5f);
    EXPECT_EQ(longer.data[3].end_age, 94.0f);
    EXPECT_EQ(longer.data[4].end_age, 0.0f);
    Plan old = plan;
    old.initial_values.end_age = 118;
    EXPECT_EQ(moved_plan(old, list.back(), +1).initial_values.end_age, 120.0f);
}

}  // namespace
}  // namespace qm::test
