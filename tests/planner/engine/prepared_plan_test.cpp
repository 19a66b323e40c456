#include "planner/engine/prepared_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/rand15.h"
#include "planner/engine/loan.h"
#include "planner/engine/run_startup.h"
#include "planner/engine/utils.h"
#include "planner/model/records_io.h"
#include "planner/model/scenario_ops.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"

namespace qm::test {
namespace {

using PreparedPlanTest = CleanState;

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::vector<uint8_t> plan_bytes(const Plan& plan) {
    std::vector<uint8_t> bytes = record_bytes(plan.initial_values);
    for (const DATA& d : plan.data) {
        const std::vector<uint8_t> b = record_bytes(d);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    const std::vector<uint8_t> b = record_bytes(plan.AccountData);
    bytes.insert(bytes.end(), b.begin(), b.end());
    return bytes;
}

DATA& add_debt(int type, const char* name, float start, float amount, float rate, int16_t years) {
    DATA& d = add_event(type, name, start, start + years);
    d.amount = amount;
    d.down_payment = amount / 10;
    d.rate = rate;
    d.no_years = years;
    return d;
}

// Accounts of every type with random bounds, loans, mortgages, deposits, a transfer and a
// smart withdrawal large enough to deplete the savings on some paths; the events given out
// of order, two of them with the same kind and start age, two accounts with orders equal
// but for their case.
Plan varied_plan() {
    INITIAL_VALUES& iv = scenario.initial_values;
    iv.age_now = 40;
    iv.end_age = 95;
    iv.magic_stuff = 1;
    iv.tax_rate = 20;
    iv.inflation_rate = 3;
    iv.penalty_rate = 10;
    iv.penalty_age = 59;
    const int savings = add_account("Savings", ACC_INVESTMENT, 150000, 5, "b");
    last_account().random_min = -4;
    last_account().random_max = 12;
    add_account("Pension", ACC_RETIREMENT, 300000, 6, "B");
    last_account().random_min = -6;
    last_account().random_max = 14;
    last_account().penalty_applies = 1;
    const int free = add_account("Tax free", ACC_TAX_FREE, 50000, 4, "a");
    const int house = add_account("House", ACC_ASSET, 200000, 2, "c");
    last_account().random_min = -3;
    last_account().random_max = 6;
    add_account("Shares", ACC_EQUITY, 20000, 7, "A");

    add_event(EVENT_WITHDRAWAL, "Living", 65, 95).amount = 60000;
    smart_flag(scenario.data[0]) = 1;
    minimum_smart_withdrawal(scenario.data[0]) = 30000;
    add_debt(EVENT_MORTGAGE, "Flat", 45, 250000, 4.5f, 30);
    add_debt(EVENT_LOAN, "Car", 50, 30000, 7.25f, 5).to = static_cast<int16_t>(savings);
    add_debt(EVENT_LOAN, "Boat", 50, 20000, 9, 100).to = static_cast<int16_t>(house);
    DATA& deposit = add_event(EVENT_DEPOSIT, "Pay", 40, 64);
    deposit.amount = 12000;
    deposit.inflate_flag = 1;
    deposit.to = static_cast<int16_t>(free);
    DATA& bonus = add_event(EVENT_DEPOSIT, "Bonus", 40, 64);
    bonus.amount = 3000;
    bonus.to = static_cast<int16_t>(savings);
    DATA& move = add_event(EVENT_TRANSFER, "Move", 55, 60);
    move.amount = 5000;
    move.from = static_cast<int16_t>(savings);
    move.to = static_cast<int16_t>(free);
    return scenario;
}

// A sink that keeps every line, the rows' net worth and the overdrafts as they come.
class KeptLines : public LineSink {
public:
    bool reads() const override { return true; }
    bool plots() const override { return false; }
    int16_t line(const std::string& text) override {
        lines.push_back(text);
        return 0;
    }
    void net_worth(float age, float net) override { told.push_back(cfmt("row %.1f %a", age, net)); }
    void overdraft(float age, float amount) override { told.push_back(cfmt("overdraft %.1f %a", age, amount)); }

    std::vector<std::string> lines;
    std::vector<std::string> told;
};

// The lines from the header on, and the "Initial Rates:" lines before it in the order of
// their text: they list the accounts before the run sorts them.
std::vector<std::string> after_initial_rates(const std::vector<std::string>& lines) {
    return {std::find(lines.begin(), lines.end(), "??"), lines.end()};
}
std::vector<std::string> initial_rates(const std::vector<std::string>& lines) {
    std::vector<std::string> before(lines.begin(), std::find(lines.begin(), lines.end(), "??"));
    std::sort(before.begin(), before.end());
    return before;
}

struct Outcome {
    int16_t completed = 0;
    std::vector<std::string> lines, told;
    std::vector<uint8_t> plan_after;
    std::vector<float> state;
};

RunOptions random_options(LineSink& sink, StartAgeAnswerer& start_age, Rand15& generator) {
    RunOptions o;
    o.rates = RateSource::random;
    o.lines = &sink;
    o.start_age = &start_age;
    o.generator = &generator;
    o.detailed = true;
    o.accounts = true;
    return o;
}

Outcome outcome_of(int16_t completed, const KeptLines& sink, const Plan& plan, const RunState& run) {
    return {completed,
            sink.lines,
            sink.told,
            plan_bytes(plan),
            {run.age, run.i_savings, run.tf_savings, run.retirement, run.equity, run.assets, run.t_lib, run.l_net,
             run.nextr, static_cast<float>(run.countr), run.tax_rate, run.inflation_rate}};
}

// What the paths of a simulation do: the prepared plan's payments, principals and order
// give the run of the plan itself, line for line and bit for bit, and leave the plan's
// records and the run's figures as that run leaves them.
TEST_F(PreparedPlanTest, ARunOfAPreparedPlanIsTheRunOfThePlan) {
    const Plan plan = varied_plan();
    const std::optional<PreparedPlan> prepared = PreparedPlan::of(plan);
    ASSERT_TRUE(prepared);
    for (uint32_t seed : {1u, 7u, 12345u}) {
        GivenStartAge none(std::nullopt);

        Plan own = plan;
        RunState own_run;
        KeptLines own_sink;
        Rand15 own_generator(seed);
        const int16_t own_completed = run_projection(0, own, own_run, random_options(own_sink, none, own_generator));
        const Outcome expected = outcome_of(own_completed, own_sink, own, own_run);

        Plan copy = prepared->plan();
        RunState copy_run;
        KeptLines copy_sink;
        Rand15 copy_generator(seed);
        const int16_t copy_completed =
            run_prepared(0, *prepared, copy, copy_run, random_options(copy_sink, none, copy_generator));
        const Outcome got = outcome_of(copy_completed, copy_sink, copy, copy_run);

        ASSERT_EQ(expected.completed, 1);
        EXPECT_EQ(got.completed, expected.completed) << "seed " << seed;
        EXPECT_EQ(after_initial_rates(got.lines), after_initial_rates(expected.lines)) << "seed " << seed;
        EXPECT_EQ(initial_rates(got.lines), initial_rates(expected.lines)) << "seed " << seed;
        EXPECT_EQ(got.told, expected.told) << "seed " << seed;
        EXPECT_EQ(got.plan_after, expected.plan_after) << "seed " << seed;
        EXPECT_EQ(got.state, expected.state) << "seed " << seed;
    }
}

// The tables are in the order every run leaves them, equal keys in their order before, so
// that a run's sorts find nothing to move.
TEST_F(PreparedPlanTest, TheTablesAreInTheOrderARunSortsThemAndSortingAgainMovesNoByte) {
    const Plan plan = varied_plan();
    const std::optional<PreparedPlan> prepared = PreparedPlan::of(plan);
    ASSERT_TRUE(prepared);
    const Plan& p = prepared->plan();

    const std::vector<std::string> events = {"Pay", "Bonus", "Car", "Boat", "Flat", "Move", "Living"};
    ASSERT_EQ(events_in_use(p), static_cast<int>(events.size()));
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(event_name(p.data[i]), events[i]) << i;
    // The accounts by their order without regard to case: "a" and "A", "b" and "B" as given.
    const std::vector<std::string> accounts = {"Tax free", "Shares", "Savings", "Pension", "House"};
    ASSERT_EQ(accounts_in_use(p), static_cast<int>(accounts.size()));
    for (std::size_t k = 0; k < accounts.size(); ++k)
        EXPECT_EQ(account_name(p.AccountData.accinfo[k]), accounts[k]) << k;

    Plan again = p;
    sort_by_type(again);
    sortaccsorder(again);
    EXPECT_EQ(plan_bytes(again), plan_bytes(p));
}

TEST_F(PreparedPlanTest, APlanARunRefusesIsNotPrepared) {
    const Plan accepted = varied_plan();
    Plan plan = accepted;
    plan.initial_values.end_age = 130;
    EXPECT_FALSE(PreparedPlan::of(plan));
    plan = accepted;
    plan.data[2].no_years = 0;  // the car loan, of no term
    EXPECT_FALSE(PreparedPlan::of(plan));
}

// Each loan's payment and the principal of each year of its term as monthly_payment and
// calc_principal give them; nothing for other terms, other periods or other events.
TEST_F(PreparedPlanTest, TheLoansArePaidAsTheAmortisationPaysThem) {
    const std::optional<PreparedPlan> prepared = PreparedPlan::of(varied_plan());
    ASSERT_TRUE(prepared);
    const Plan& p = prepared->plan();
    const PreparedLoans& loans = prepared->loans();
    int debts = 0;
    for (int i = 0; i < events_in_use(p); ++i) {
        const DATA& d = p.data[static_cast<std::size_t>(i)];
        const float amount = financed(d), rate = monthly_rate(d);
        const int16_t n = payments(d);
        if (d.type != EVENT_LOAN && d.type != EVENT_MORTGAGE) {
            EXPECT_FALSE(loans.year_principal(i, amount, rate, n, 0, 11)) << event_name(d);
            continue;
        }
        ++debts;
        EXPECT_TRUE(same_bits(loans.payment(i, amount, rate, n), monthly_payment(d))) << event_name(d);
        for (int year = 0; year < d.no_years; ++year) {
            const auto first = static_cast<int16_t>(12 * year), last = static_cast<int16_t>(12 * year + 11);
            const std::optional<float> known = loans.year_principal(i, amount, rate, n, first, last);
            ASSERT_TRUE(known) << event_name(d) << " year " << year;
            ASSERT_TRUE(same_bits(*known, calc_principal(amount, rate, n, first, last)))
                << event_name(d) << " year " << year;
        }
        EXPECT_FALSE(loans.year_principal(i, amount, rate, n, static_cast<int16_t>(12 * d.no_years),
                                          static_cast<int16_t>(12 * d.no_years + 11)))
            << "beyond the term of " << event_name(d);
        EXPECT_FALSE(loans.year_principal(i, amount, rate, n, 1, 12)) << "a year of other periods";
        EXPECT_FALSE(loans.year_principal(i, amount, rate, n, 0, 23)) << "two years";
        EXPECT_FALSE(loans.year_principal(i, amount + 1, rate, n, 0, 11)) << "other terms";
        const float other_rate = rate * 2;
        EXPECT_TRUE(same_bits(loans.payment(i, amount, other_rate, n), monthly_payment(amount, other_rate, n)));
    }
    EXPECT_EQ(debts, 3);
}

// A random run that keeps no statistics of its rates says none and counts none; the
// schedule's random run keeps them.
TEST_F(PreparedPlanTest, ARunWithoutRateStatisticsKeepsNone) {
    const Plan plan = varied_plan();
    for (bool statistics : {true, false}) {
        Plan own = plan;
        RunState run;
        KeptLines sink;
        GivenStartAge none(std::nullopt);
        Rand15 generator(11);
        RunOptions options = random_options(sink, none, generator);
        options.rate_statistics = statistics;
        ASSERT_EQ(run_projection(0, own, run, options), 1);
        const bool heading = std::find(sink.lines.begin(), sink.lines.end(), "Rate Statistics:") != sink.lines.end();
        EXPECT_EQ(heading, statistics);
        // Investment rates are drawn every year from 40 to 94 while the savings last.
        if (statistics)
            EXPECT_GT(run.rcounti, 0);
        else
            EXPECT_EQ(run.rcounti, 0);
    }
}

}  // namespace
}  // namespace qm::test
