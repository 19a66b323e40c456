// The compare table as a value: its ages, its "-" for ages a plan does not reach, figures
// worked out by hand, the same table on any number of threads, Cancel, and the refusals.
#include "planner/simulation/compare.h"

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <string>
#include <vector>

#include "simulation_fixture.h"

namespace qm::test {
namespace {

// Ages from 0 to 120 are taken as whole numbers in strictly rising order, parted by single commas.
// An empty field, a fraction, a negative number, a space or another separator refuses the whole
// text instead of dropping the bad part.
TEST(CompareAges, TakesWholeIncreasingAgesAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::vector<float> ages;  // none: refused
    };
    const Case cases[] = {
        {"60,70,80", {60, 70, 80}},
        {"0", {0}},
        {"120", {120}},
        {"65", {65}},
        {"", {}},
        {"60,,70", {}},
        {"60,", {}},
        {"121", {}},
        {"60.5", {}},
        {"-5", {}},
        {"70,60", {}},
        {"60,60", {}},
        {" 60", {}},
        {"60;70", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No case contains 99, so finding it afterwards shows that a refused parse did not touch
        // the caller's list.
        std::vector<float> ages = {99};
        std::string error;
        const bool ok = parse_compare_ages(c.text, ages, error);
        EXPECT_EQ(ok, !c.ages.empty());
        if (ok) {
            EXPECT_EQ(ages, c.ages);
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(ages, std::vector<float>{99}) << "left as it was";
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
        }
    }
}

TEST(CompareNames, AreTheFileNamesWithoutTheirDirectories) {
    EXPECT_EQ(compared_name("plans/early.ret"), "early.ret");
    EXPECT_EQ(compared_name("/a/b/late plan.ret"), "late plan.ret");
    EXPECT_EQ(compared_name("here.ret"), "here.ret");
}

class ComparePlans : public SimulationTest {
protected:
    // Investment savings of 100000 at 5 %, untaxed, from start to end, without events.
    Plan saving(float start, float end) {
        scenario = Plan{};
        init_all();
        fixed_rate_plan(100000, 0);
        scenario.initial_values.age_now = start;
        scenario.initial_values.end_age = end;
        scenario.initial_values.tax_rate = 0;
        return scenario;
    }
    // The balance after `years` years of 5 % interest, year by year in single precision.
    static float grown(int years) {
        float v = 100000;
        for (int y = 0; y < years; ++y) {
            // The product of balance and rate is a float, the factor 0.01 makes it a double, and
            // the assignment rounds back to float. The tests compare with EXPECT_EQ, so another
            // order of rounding could miss by the last bit. The first year gives 100000 * 5 * 0.01
            // = 5000.
            const float interest = v * 5.0f * 0.01;
            v = v + interest;
        }
        return v;
    }
    static CompareOptions options(int threads) {
        CompareOptions o;
        o.paths = 100;
        o.seed = 7;
        o.threads = threads;
        return o;
    }
};

TEST_F(ComparePlans, DefaultAgesAreTheTensBetweenTheLatestStartAndTheEarliestEnd) {
    const std::vector<ComparedPlan> plans = {{"a.ret", saving(55, 70)}, {"b.ret", saving(52, 80)}};
    ASSERT_EQ(compare_refusal(plans), std::nullopt);
    const CompareTable t = compare_runs(plans, options(1));
    // The latest start is 55 and the earliest end 70, which leaves the tens 60 and 70; 80 is
    // reached by b.ret alone.
    EXPECT_EQ(t.ages, (std::vector<float>{60, 70}));
    ASSERT_EQ(t.plans.size(), 2u);
    const PlanFigures& a = t.plans[0];
    EXPECT_EQ(a.name, "a.ret");
    EXPECT_EQ(a.start_age, 55);
    EXPECT_EQ(a.end_age, 70);
    EXPECT_FALSE(a.stopped);
    ASSERT_EQ(a.rows.size(), 16u) << "55 to 69, then the closing row of 70";
    EXPECT_EQ(worth_at(a, 55), grown(0));
    EXPECT_EQ(worth_at(a, 60), grown(5));
    EXPECT_EQ(worth_at(a, 70), grown(15));
    EXPECT_EQ(worth_at(a, 54), std::nullopt);
    EXPECT_EQ(worth_at(a, 71), std::nullopt);
    // b.ret starts at 52, so its row of 75 has had 23 years of interest.
    EXPECT_EQ(worth_at(t.plans[1], 75), grown(23));
    EXPECT_EQ(a.lowest_liquid, 10000000) << "the start: 100000.00, in cents";
    EXPECT_EQ(a.lowest_liquid_age, 55);
    EXPECT_EQ(a.depleted_age, std::nullopt);
    EXPECT_EQ(a.withdrawals, 0);
    EXPECT_FALSE(t.has_chances);

    CompareOptions given = options(1);
    // 50 lies before both starts, so both columns show a dash. 75 is past the end of a.ret at 70
    // but within b.ret's 52 to 80, so only the second column has a figure.
    given.ages = {50, 60, 75};
    const std::string text = compare_text(compare_runs(plans, given));
    EXPECT_TRUE(std::regex_search(text, std::regex("\nNet worth at 50 +- +-\n"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("\nNet worth at 75 +- +\\$[0-9,.]+\n"))) << text;
    EXPECT_EQ(text.find("Chance of success"), std::string::npos) << "no chances yet";
}

TEST_F(ComparePlans, AWithdrawalThatOutrunsTheSavingsIsDepletedThenStopped) {
    // Taken before the withdrawal is added: the event changes the scenario, and this copy stays
    // the plan without it.
    const Plan saved = saving(55, 90);
    add_event(EVENT_WITHDRAWAL, "Living", 56, 90).amount = 200000;
    const std::vector<ComparedPlan> plans = {{"saving.ret", saved}, {"broke.ret", scenario}};
    const CompareTable t = compare_runs(plans, options(1));
    const PlanFigures& b = t.plans[1];
    // 56: 105000 at hand, 95000 overdrawn; then 200000 more overdrawn a year (an empty
    // account earns nothing): -295000 at 57, -495000 at 58, -695000 at 59 stops the run.
    EXPECT_EQ(b.depleted_age, 56.0f);
    EXPECT_TRUE(b.stopped);
    EXPECT_EQ(b.end_age, 60);
    // In cents: the -695000 left by the withdrawal at 59 stands in the closing row of 60, which is
    // therefore both the last row and the lowest.
    EXPECT_EQ(b.lowest_liquid, -69500000);
    EXPECT_EQ(b.rows.back().age, b.end_age);
    EXPECT_EQ(worth_at(b, 80), std::nullopt);
    EXPECT_EQ(b.lowest_liquid_age, b.end_age);
    EXPECT_GT(b.withdrawals, 0);
    const std::string text = compare_text(t);
    EXPECT_NE(text.find(" stopped\n"), std::string::npos) << text;
    EXPECT_NE(text.find("never"), std::string::npos) << "the saving plan never overdraws";
}

TEST_F(ComparePlans, TheTableIsTheSameOnAnyNumberOfThreads) {
    read_example();
    const Plan example = scenario;
    Plan later = example;
    later.initial_values.end_age = 80;
    const std::vector<ComparedPlan> plans = {{"example.ret", example}, {"later.ret", later}};
    const CompareTable one = compare_plans(plans, options(1));
    ASSERT_TRUE(one.has_chances);
    for (int threads : {2, 5}) {
        const CompareTable many = compare_plans(plans, options(threads));
        EXPECT_EQ(compare_text(many), compare_text(one)) << threads;
        EXPECT_EQ(compare_csv(many), compare_csv(one)) << threads;
    }
    // Each plan's chance is its own simulation's with the one seed.
    ChanceOptions o;
    o.paths = 100;
    o.seed = 7;
    // simulate_chance runs here with its default thread count, and the chances must still be equal
    // exactly, not nearly.
    EXPECT_EQ(one.plans[0].chance, simulate_chance(example, o).chance);
    EXPECT_EQ(one.plans[1].chance, simulate_chance(later, o).chance);
    EXPECT_NE(compare_text(one).find("Chance of success (100 paths, seed 7)"), std::string::npos);
}

TEST_F(ComparePlans, CancelLeavesTheTableWithoutChances) {
    read_example();
    const std::vector<ComparedPlan> plans = {{"a.ret", scenario}, {"b.ret", scenario}};
    // Set before the call, so the outcome does not depend on how far the threads get.
    const std::atomic<bool> cancel{true};
    const CompareTable t = compare_plans(plans, options(2), &cancel);
    EXPECT_FALSE(t.has_chances);
    // The single runs' figures survive a cancel; only the chances are missing.
    EXPECT_EQ(compare_text(t), compare_text(compare_runs(plans, options(2))));
}

TEST_F(ComparePlans, RefusesTooFewOrTooManyPlansAndAPlanARunCannotProject) {
    const Plan ok = saving(55, 70);
    Plan no_age = ok;
    no_age.initial_values.age_now = 0;  // a run would ask for a start age
    EXPECT_EQ(compare_refusal({{"a.ret", ok}}), "2 to 4 plans can be compared, not 1");
    EXPECT_EQ(compare_refusal(std::vector<ComparedPlan>(5, {"a.ret", ok})), "2 to 4 plans can be compared, not 5");
    const auto why = compare_refusal({{"a.ret", ok}, {"zero.ret", no_age}});
    ASSERT_TRUE(why);
    // rfind from position 0 can match only at the start, so this checks that the message opens
    // with the name of the refused plan, not the good one.
    EXPECT_EQ(why->rfind("zero.ret: ", 0), 0u) << *why;
}

}  // namespace
}  // namespace qm::test
